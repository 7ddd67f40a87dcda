#pragma once

#include "tinyhttpserver.h"

#include <QFile>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>

#include <memory>

namespace moratix::test {

// The tests' own certificates and keys (tests/data/tls/README.md): "localhost", which
// trustTestCertificate makes this process trust, and "stranger", which nothing trusts.
inline QByteArray tlsFixture(const QString &fileName)
{
    QFile file(QStringLiteral(MORATIX_TEST_DATA "/tls/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing TLS fixture %s", qPrintable(fileName));
    return file.readAll();
}

// TinyHttpServer behind TLS, at https://127.0.0.1:port/, showing the certificate `name`.
class TlsHttpServer : public TinyHttpServer {
public:
    explicit TlsHttpServer(const QString &name = QStringLiteral("localhost"))
        : TinyHttpServer(listenerWith(name), QStringLiteral("https"))
    {
    }

private:
    static std::unique_ptr<QTcpServer> listenerWith(const QString &name)
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(tlsFixture(name + QStringLiteral(".crt"))));
        tls.setPrivateKey(QSslKey(tlsFixture(name + QStringLiteral(".key")), QSsl::Ec));
        if (tls.localCertificate().isNull() || tls.privateKey().isNull())
            qFatal("unreadable TLS fixture %s", qPrintable(name));
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(tls);
        return server;
    }
};

// Makes this test process, and nothing else, trust the "localhost" certificate: it joins
// the authorities of the default TLS configuration, which every request of the program
// takes, so the program's own downloads run unchanged over https. Fails the test when no
// TLS backend could be loaded (Qt's OpenSSL plugin needs libssl at run time).
inline void trustTestCertificate()
{
    QVERIFY2(QSslSocket::supportsSsl(), qPrintable(QSslSocket::activeBackend()));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(QList<QSslCertificate>{QSslCertificate(tlsFixture(QStringLiteral("localhost.crt")))});
    QSslConfiguration::setDefaultConfiguration(tls);
}

} // namespace moratix::test
