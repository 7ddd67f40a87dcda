#pragma once

#include <QObject>
#include <atomic>

namespace moratix {

// What lets one thread end the downloads another is making: the one under way is aborted
// at once, not left to its time-out, and none starts after. A program closing while the
// site is silent is then gone at once, its downloads dropped whole.
class DownloadStop : public QObject {
    Q_OBJECT

public:
    // From any thread.
    void request();
    bool requested() const { return requested_.load(); }

signals:
    void stopRequested();

private:
    std::atomic<bool> requested_{false};
};

} // namespace moratix
