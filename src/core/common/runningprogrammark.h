#pragma once

namespace moratix {

// The name the installer and the uninstaller look for before they touch the program's
// files: they must not leave half a program behind one that is still running.
inline constexpr wchar_t kRunningProgramMarkName[] = L"Global\\MoratixEnCours";

// While it lives, Windows knows Moratix is running: a named mutex of every Moratix
// process (the window and moratix-calc), gone with the process however it ends. Nothing
// elsewhere, where the package manager deals with running programs.
class RunningProgramMark {
public:
    RunningProgramMark();
    ~RunningProgramMark();
    RunningProgramMark(const RunningProgramMark &) = delete;
    RunningProgramMark &operator=(const RunningProgramMark &) = delete;

private:
    void *handle_ = nullptr;
};

} // namespace moratix
