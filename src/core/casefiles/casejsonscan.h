#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace moratix {

// One step from the root of a JSON text to one of its values: a member's key, or an array
// item's index (from 0) when `index` is not -1.
struct JsonStep {
    QString key;
    int index = -1;
};
using JsonPath = std::vector<JsonStep>;

// What QJsonDocument would read without a word though the text does not say one thing only.
struct JsonTextFault {
    enum class Kind {
        Syntax,           // not JSON
        EndsEarly,        // the text stops inside its value
        DuplicateKey,     // `path` ends at the key met a second time in its object
        ControlCharacter, // a raw U+0000 to U+001F in a string; `path` ends at its member
        LongArray,        // an array of more items than allowed; `path` is the array's
    };
    Kind kind = Kind::Syntax;
    qsizetype offset = 0; // of the byte at fault
    JsonPath path;
    bool inKey = false;   // ControlCharacter: in a key, `path` being its object's
    char character = 0;   // ControlCharacter
};

// Walks the text as strict JSON (RFC 8259), building nothing, and gives the first fault
// met. Arrays stop at `maxArrayItems` items: the rest of a huge list is never walked. A
// byte-order mark is a fault here; the caller decides whether to accept one.
std::optional<JsonTextFault> findJsonTextFault(const QByteArray &text, int maxArrayItems);

} // namespace moratix
