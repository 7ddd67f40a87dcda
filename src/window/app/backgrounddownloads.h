#pragma once

#include "core/rates/downloadstop.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <functional>

namespace moratix {

// Downloads made in a thread of their own, so that a slow or silent site never holds the
// window. The owner's end stops them at once (the download under way aborted, none
// started after) and waits for the thread, rather than leave it writing into the data
// folder behind a closed window. A stopped work gives no result.
class BackgroundDownloads : public QObject {
public:
    explicit BackgroundDownloads(QObject *parent = nullptr) : QObject(parent) {}
    ~BackgroundDownloads() override { stop(); }

    // What the work's accesses take as their `stop`.
    const DownloadStop *stopper() const { return &stop_; }
    bool running() const { return thread_ && !delivered_; }

    // Runs `work` in the thread, then `done` with its result in this object's thread.
    // Once per object.
    template <typename Result>
    void start(std::function<Result()> work, std::function<void(const Result &)> done)
    {
        thread_ = QThread::create([this, work = std::move(work), done = std::move(done)] {
            const Result result = work();
            // Queued to this object's thread. The destructor waits for this thread, so the
            // object is still there to post to; gone before delivery, the call is dropped.
            QMetaObject::invokeMethod(
                this,
                [this, done, result] {
                    delivered_ = true;
                    if (!stop_.requested())
                        done(result);
                },
                Qt::QueuedConnection);
        });
        thread_->setParent(this);
        thread_->start();
    }

    // Ends the work under way and waits for its thread; its result is dropped.
    void stop()
    {
        if (!thread_)
            return;
        stop_.request();
        thread_->wait();
    }

private:
    DownloadStop stop_;
    QThread *thread_ = nullptr;
    bool delivered_ = false;
};

} // namespace moratix
