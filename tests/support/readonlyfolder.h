#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

namespace moratix::test {

// A folder the code under test cannot write into, also when the tests run as root (who
// ignores permissions): fill it, lock() it, and run the code through asNobody().
class ReadOnlyFolder {
public:
    ReadOnlyFolder()
    {
        // The parent must stay traversable by the unprivileged user.
        ::chmod(QFile::encodeName(root_.path()).constData(), 0755);
        QDir().mkdir(path());
    }
    ~ReadOnlyFolder() { ::chmod(QFile::encodeName(path()).constData(), 0755); }

    QString path() const { return root_.filePath(QStringLiteral("donnees")); }
    QString filePath(const QString &name) const { return path() + QLatin1Char('/') + name; }
    bool lock() const { return ::chmod(QFile::encodeName(path()).constData(), 0555) == 0; }

    template <typename Work>
    auto asNobody(Work work) const
    {
        const bool root = ::geteuid() == 0;
        if (root && ::seteuid(65534) != 0)
            qFatal("cannot drop to an unprivileged user");
        auto result = work();
        if (root && ::seteuid(0) != 0)
            qFatal("cannot come back from the unprivileged user");
        return result;
    }

private:
    QTemporaryDir root_;
};

} // namespace moratix::test
#endif
