#pragma once

#include <QString>

namespace moratix {

// Outputs replace their file through a temporary renamed over it: over a device, a pipe or
// a socket the rename would put a regular file in its place (as root, /dev/full itself).
// True when nothing is at `path` yet or a regular file is there (a link to one counts).
bool canBeReplacedByAFile(const QString &path);

// What the user is told when an output's target is refused.
QString notAFileTargetMessage(const QString &path);

// True when `target` and `input` are one file on disk, whatever the names (a link, a
// relative path, a second hard link): an output written there would replace what the run
// reads. False when either is not there yet.
bool isSameFile(const QString &target, const QString &input);

// What the user is told when an output would replace one of the run's inputs; `input` says
// which ("du dossier", "de la table des taux").
QString replacesAnInputMessage(const QString &target, const QString &input);

// Inputs are read whole: a device never ends (/dev/zero) and a pipe with no writer never
// answers. True when `path` is a regular file (a link to one counts).
bool isRegularFile(const QString &path);

} // namespace moratix
