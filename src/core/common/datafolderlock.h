#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace moratix {

// One window per data folder: two windows on one folder would write the same rate tables,
// working copy and result database over each other. The first holds a lock file in the
// folder and listens for the starts that come after it, so that it can come forward when
// one is refused. A lock whose program no longer runs (a crash) is taken over. The
// command-line calculator writes nothing there and takes no lock.
class DataFolderLock : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Held,               // this program has the folder
        HeldElsewhere,      // another window has it and was told to come forward
        HeldElsewhereSilent, // another window has it and could not be told
        NotLockable         // the lock file cannot be written: the folder's own checks say why
    };

    explicit DataFolderLock(QString dataFolder, QObject *parent = nullptr);
    ~DataFolderLock() override;

    Outcome acquire();

signals:
    // Another start on the same folder was refused: the window should come forward.
    void secondStartRefused();

private:
    QString serverName() const;
    bool tellTheFirst() const;

    QString folder_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
};

inline const QString kLockFileName = QStringLiteral("moratix.lock");

// What a refused second start tells the user.
QString secondStartMessage(DataFolderLock::Outcome outcome, const QString &dataFolder);

} // namespace moratix
