#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace moratix::test {

// A canned answer of TinyHttpServer.
struct Response {
    int status = 200;
    QByteArray body;
    bool silent = false;         // reads the request and never answers, keeping the socket open
    qint64 declaredLength = -1;  // a Content-Length other than the body's, then closes
};

// Just enough HTTP/1.1 on 127.0.0.1 to serve canned responses by path (with its query, as
// the request line gives it); any other path is a 404 page.
class TinyHttpServer : public QObject {
public:
    TinyHttpServer() : TinyHttpServer(std::make_unique<QTcpServer>(), QStringLiteral("http")) {}

    QString base() const { return QStringLiteral("%1://127.0.0.1:%2/").arg(scheme_).arg(server_->serverPort()); }
    quint16 port() const { return server_->serverPort(); }
    void route(const QString &path, const Response &response) { routes_[path] = response; }

    QStringList requests;  // request paths, in order

protected:
    // The same answers through another listener: one that hands over its connections only
    // once it has made them secure speaks https.
    TinyHttpServer(std::unique_ptr<QTcpServer> server, const QString &scheme)
        : server_(std::move(server)), scheme_(scheme)
    {
        QVERIFY(server_->listen(QHostAddress::LocalHost, 0));
        connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, &TinyHttpServer::accept);
    }

private:
    void accept()
    {
        while (QTcpSocket *socket = server_->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void serve(QTcpSocket *socket)
    {
        const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        const QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
        requests << path;
        const Response response =
            routes_.value(path, Response{404, "<!DOCTYPE html>\n<html><body><h1>Not Found</h1></body></html>\n"});
        if (response.silent)
            return;
        const qint64 length = response.declaredLength >= 0 ? response.declaredLength : response.body.size();
        QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status)
            + (response.status == 200 ? " OK" : " Not Found") + "\r\n"
            + "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(length)
            + "\r\nConnection: close\r\n\r\n" + response.body;
        socket->write(out);
        socket->disconnectFromHost();
    }

    std::unique_ptr<QTcpServer> server_;
    QString scheme_;
    QHash<QString, Response> routes_;
};

// How long a download from the test's server may take to give up, generous: only one that
// never gives up would exceed it. Not a measure of speed, which benchmarks take.
constexpr qint64 kReturnBoundMs = 20000;

// A port that nothing listens on: bound, noted, closed.
inline quint16 closedPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        qFatal("cannot bind a local port");
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

} // namespace moratix::test
