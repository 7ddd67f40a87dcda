#include "window/app/feedbackprompt.h"
#include "window/app/qtfrench.h"
#include "window/app/updateprompt.h"
#include "window/app/versioncheck.h"
#include "core/common/settingsstore.h"
#include "core/rates/ratedownload.h"
#include "support/minisignkeypair.h"
#include "support/scriptedprompts.h"
#include "support/tinyhttpserver.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace moratix;

namespace {

// The installerDigest rows show this digest matches a file holding the bytes "hello". The version
// bodies and the installer test reuse it, so a served "hello" installer passes the digest check
// unless a row publishes another digest.
const QString kDigestOfHello = QStringLiteral("2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824");

// Serves one canned answer for "/version/version.txt" on 127.0.0.1 and its signature by
// `signer`, 404 for anything else.
class VersionServer : public QObject {
public:
    // Listening on port 0 lets the system pick a free port, which base() reads back. If it cannot
    // listen, qFatal ends the whole test run.
    VersionServer()
    {
        if (!server_.listen(QHostAddress::LocalHost, 0))
            qFatal("cannot listen on 127.0.0.1");
        // One newConnection signal can stand for several waiting sockets, so the loop takes every
        // pending connection and not only the first.
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection()) {
                // readyRead can fire more than once per request. serve() therefore gathers the
                // bytes itself and answers only once the headers are complete.
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
                // serve() disconnects after each answer, so this deletes each socket once its
                // single request and response are done.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    // The trailing slash lets callers append paths such as "version/version.txt" directly.
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }

    // This status is used only for the two known paths. Every other request gets 404 whatever
    // status holds.
    int status = 200;
    // This is the version file's text. The signature route signs it on each request, so a body
    // changed after construction is still signed correctly.
    QByteArray body;
    // The count goes up only when a request's headers are complete. versionOffer uses it to tell
    // whether any fetch happened at all, and unsignedVersionFileOffersNothing expects exactly two.
    int requests = 0;
    test::MinisignKeyPair signer;
    bool signs = true;  // false: the site has no signature for the version file

private:
    // A request may arrive split over several readyRead calls. The bytes gathered so far are kept
    // in the socket's "request" property until the blank line "\r\n\r\n" ends the headers. The
    // trailing space in each startsWith separates "version.txt " from "version.txt.minisig ". For
    // example, with signs false, a GET of the .minisig path is not known and gets 404 with the
    // body "introuvable". Any code other than 200 is sent with the reason "Not Found" and that
    // same body.
    void serve(QTcpSocket *socket)
    {
        const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n"))
            return;
        ++requests;
        const bool signature = request.startsWith("GET /version/version.txt.minisig ");
        const bool known = (signature && signs) || request.startsWith("GET /version/version.txt ");
        const int code = known ? status : 404;
        const QByteArray payload = known && code == 200 ? (signature ? signer.signature(body) : body)
                                                        : QByteArray("introuvable");
        socket->write("HTTP/1.1 " + QByteArray::number(code) + (code == 200 ? " OK" : " Not Found")
                      + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(payload.size())
                      + "\r\nConnection: close\r\n\r\n" + payload);
        // The response says "Connection: close", and the server drops the link after one answer,
        // so each fetch uses its own connection.
        socket->disconnectFromHost();
    }

    QTcpServer server_;
};

// Returns the first push button whose text equals text exactly, or nullptr when the dialog has
// none.
QPushButton *button(QWidget *dialog, const QString &text)
{
    const auto buttons = dialog->findChildren<QPushButton *>();
    for (QPushButton *b : buttons)
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

class TestSmallDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }

    // Ticking the reminder box and answering NON stores Maj "1". Leaving it unticked stores "0".
    // versionOffer shows that Maj "1" stops any later fetch.
    void updatePromptNo_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("maj");
        QTest::newRow("reminder refused") << true << "1";
        QTest::newRow("reminder kept") << false << "0";
    }

    void updatePromptNo()
    {
        QFETCH(bool, checked);
        QFETCH(QString, maj);
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath("settings.ini"));
        // This ScriptedPrompts expects nothing, so verify() reports any message the dialog shows.
        test::ScriptedPrompts prompts;  // no prompt expected
        bool opened = false;
        UpdateAccess access;
        // The assignment both records the call and returns true as a successful open. NON must
        // leave it false.
        access.openUrl = [&](const QUrl &) { return opened = true; };
        UpdatePromptDialog dialog(settings, prompts, access);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Mise à Jour du Logiciel \"Moratix\""));
        dialog.show();
        auto *box = dialog.findChild<QCheckBox *>("Check1");
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Ne plus me le rappeler"));
        box->setChecked(checked);
        QTest::mouseClick(button(&dialog, "NON"), Qt::LeftButton);
        QCOMPARE(settings.read("Maj"), maj);
        QVERIFY(!dialog.isVisible());
        QVERIFY(!opened);
        QCOMPARE(prompts.verify(), QString());
    }

    // Installed by its package (no installer to start), the program sends the user to the
    // download page; a page that cannot be opened is said, with its address, for the user to
    // open by hand.
    void updatePromptYesOpensDownloadPage_data()
    {
        // When openerWorks is false, the opener returns false. The dialog must then show the
        // exclamation message giving the page address.
        QTest::addColumn<bool>("openerWorks");
        QTest::newRow("page opened") << true;
        QTest::newRow("no browser") << false;
    }

    void updatePromptYesOpensDownloadPage()
    {
        QFETCH(bool, openerWorks);
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath("settings.ini"));
        QVERIFY(settings.write("Maj", "0"));
        test::ScriptedPrompts prompts;
        if (!openerWorks)
            prompts.expectMessage("Aucun programme de cet ordinateur ne sait ouvrir la page "
                                  "https://moratix.invalid/telechargement.html. "
                                  "Copiez cette adresse dans votre navigateur pour la consulter.",
                                  PromptIcon::Exclamation);
        QList<QUrl> opened;
        UpdateAccess access;
        // An empty startInstaller stands for a packaged install. OUI then opens downloadPage
        // instead of downloading anything.
        access.startInstaller = {};
        access.downloadPage = makerDownloadPage(settings);
        access.openUrl = [&](const QUrl &url) {
            opened << url;
            return openerWorks;
        };
        UpdatePromptDialog dialog(settings, prompts, access);
        dialog.show();
        QTest::mouseClick(button(&dialog, "OUI"), Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{QUrl("https://moratix.invalid/telechargement.html")});
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.installerStarted());
        // Answering OUI leaves the reminder setting at "0"; only a ticked box with NON turns it
        // off.
        QCOMPARE(settings.read("Maj"), QStringLiteral("0"));
        QCOMPARE(prompts.verify(), QString());
        if (!openerWorks)
            QCOMPARE(prompts.titles(), QStringList{"Calcul des Moratix"});
    }

    void updatePromptYesRunsOnlyACheckedInstaller_data()
    {
        // Each row breaks one condition, so the refusal names the first check that failed. With
        // "other-file", the maker's key signed "hellO", so the signature is genuine but does not
        // match the served "hello". With the 64 'a' digest, the signature is valid but the
        // published digest differs.
        QTest::addColumn<QString>("served");     // "none": no installer on the site
        QTest::addColumn<QString>("signature");  // "ours", "none", "stranger", "other-file"
        QTest::addColumn<QString>("digest");     // published in the signed version file
        QTest::addColumn<QString>("refusal");    // empty: the installer runs

        const QString refused = "La mise à jour ne peut pas s'effectuer : ";
        QTest::newRow("signed, the published digest") << "hello" << "ours" << kDigestOfHello << QString();
        QTest::newRow("no installer on the site")
            << "none" << "ours" << kDigestOfHello
            << refused + "le programme d'installation n'a pas pu être téléchargé";
        QTest::newRow("no signature")
            << "hello" << "none" << kDigestOfHello
            << refused + "la signature du programme d'installation est absente (réponse HTTP 404)";
        QTest::newRow("signed by another key")
            << "hello" << "stranger" << kDigestOfHello
            << refused + "la signature du programme d'installation est refusée : signature d'une autre clé";
        QTest::newRow("the signature of another file")
            << "hello" << "other-file" << kDigestOfHello
            << refused + "la signature du programme d'installation est refusée : signature fausse";
        QTest::newRow("signed, but not the published version's")
            << "hello" << "ours" << QString(64, QLatin1Char('a'))
            << refused + "le programme d'installation n'est pas celui de la version annoncée";
    }

    // An installer runs only when the maker's key signed it and it is the version the signed
    // version file announced; otherwise nothing runs, the user is told why, and nothing of
    // it stays in the temporary folder.
    void updatePromptYesRunsOnlyACheckedInstaller()
    {
        QFETCH(QString, served);
        QFETCH(QString, signature);
        QFETCH(QString, digest);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath("settings.ini"));
        const test::MinisignKeyPair maker;
        const test::MinisignKeyPair stranger;
        test::TinyHttpServer server;
        // These bytes match kDigestOfHello, so only the last data row fails on the digest.
        const QByteArray installer = "hello";
        if (served != "none")
            server.route("/maj/MAJ_Moratix.exe", test::Response{200, installer});
        if (signature == "ours")
            server.route("/maj/MAJ_Moratix.exe.minisig", test::Response{200, maker.signature(installer)});
        else if (signature == "stranger")
            server.route("/maj/MAJ_Moratix.exe.minisig", test::Response{200, stranger.signature(installer)});
        else if (signature == "other-file")
            server.route("/maj/MAJ_Moratix.exe.minisig", test::Response{200, maker.signature("hellO")});

        test::ScriptedPrompts prompts;
        if (!refusal.isEmpty())
            prompts.expectMessageStartingWith(refusal, PromptIcon::Exclamation);
        QStringList started;
        UpdateAccess access;
        access.site.baseAddress = server.base();
        access.site.plainHttpAccepted = true; // the local test server has no certificate
        access.site.signingKey = maker.key();
        // The budget has already run out. The first row shows the download must still succeed
        // after the user answers, with the start-up's budget spent.
        access.site.budget = QDeadlineTimer(0); // the start-up's, run out by the time the user answers
        // This folder is not created beforehand. The final comparison expects the installer to
        // remain there only when it ran, and an empty list after a refusal.
        access.tempFolder = dir.filePath("temp");
        access.published = PublishedVersion{"1.3.0", digest};
        // The opener fails and no message about a page is expected, so falling back to the
        // download page here would make verify() fail.
        access.openUrl = [](const QUrl &) { return false; };
        // Only the file name is recorded, and returning true tells the dialog the installer
        // started.
        access.startInstaller = [&](const QString &path) {
            started << QFileInfo(path).fileName();
            return true;
        };
        UpdatePromptDialog dialog(settings, prompts, access);
        dialog.show();
        QTest::mouseClick(button(&dialog, "OUI"), Qt::LeftButton);
        QCOMPARE(prompts.verify(), QString());
        QCOMPARE(started, refusal.isEmpty() ? QStringList{"MAJ_Moratix.exe"} : QStringList());
        QCOMPARE(dialog.installerStarted(), refusal.isEmpty());
        QCOMPARE(QDir(access.tempFolder).entryList(QDir::Files),
                 refusal.isEmpty() ? QStringList{"MAJ_Moratix.exe"} : QStringList());
    }

    void feedbackClosing_data()
    {
        // Every way of closing stores the box's state in MessageFin. Only OUI opens the contact
        // page.
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("messageFin");
        QTest::addColumn<bool>("contactOpened");
        QTest::newRow("close box, checked") << "close" << true << "1" << false;
        QTest::newRow("close box, unchecked") << "close" << false << "0" << false;
        QTest::newRow("Escape, checked") << "escape" << true << "1" << false;
        QTest::newRow("NON, unchecked") << "NON" << false << "0" << false;
        QTest::newRow("OUI, checked") << "OUI" << true << "1" << true;
    }

    void feedbackClosing()
    {
        QFETCH(QString, way);
        QFETCH(bool, checked);
        QFETCH(QString, messageFin);
        QFETCH(bool, contactOpened);
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath("settings.ini"));
        test::ScriptedPrompts prompts;  // no prompt expected
        QList<QUrl> opened;
        FeedbackDialog dialog(settings, prompts, makerContactPage(settings), [&](const QUrl &url) {
            opened << url;
            return true;
        });
        dialog.show();
        // Waiting until the window is exposed makes sure the typed keys and Escape reach a dialog
        // that is actually on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *text = dialog.findChild<QPlainTextEdit *>("Text1");
        QVERIFY(text);
        QCOMPARE(text->toPlainText(), QStringLiteral("Votre avis nous intéresse.\nVeuillez nous communiquer tous vos "
                                                     "commentaires surtout s'ils sont critiques !\n\nCordialement."));
        QTest::keyClicks(text, "change");
        QCOMPARE(text->toPlainText(), FeedbackDialog::message());
        auto *box = dialog.findChild<QCheckBox *>("Check1");
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Ne plus proposer cette option :"));
        box->setChecked(checked);

        if (way == "close")
            dialog.close();
        else if (way == "escape")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(button(&dialog, way), Qt::LeftButton);

        QVERIFY(!dialog.isVisible());
        QCOMPARE(settings.read("MessageFin"), messageFin);
        QCOMPARE(opened, contactOpened ? QList<QUrl>{QUrl("https://moratix.invalid/contact.html")} : QList<QUrl>{});
        QCOMPARE(prompts.verify(), QString());
    }

    // A contact page no browser opens is said, with its address; the answer is still taken.
    void feedbackContactWithoutBrowser_data()
    {
        // Both rows expect the same exclamation message with the address. With no opener at all,
        // nothing is recorded in asked.
        QTest::addColumn<bool>("openerGiven");
        QTest::newRow("the browser refuses") << true;
        QTest::newRow("no opener at all") << false;
    }

    void feedbackContactWithoutBrowser()
    {
        QFETCH(bool, openerGiven);
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath("settings.ini"));
        test::ScriptedPrompts prompts;
        prompts.expectMessage("Aucun programme de cet ordinateur ne sait ouvrir la page "
                              "https://moratix.invalid/contact.html. "
                              "Copiez cette adresse dans votre navigateur pour la consulter.",
                              PromptIcon::Exclamation);
        QList<QUrl> asked;
        UrlOpener refusing = [&asked](const QUrl &url) {
            asked << url;
            return false;
        };
        // A default-constructed UrlOpener stands for no opener at all.
        FeedbackDialog dialog(settings, prompts, makerContactPage(settings), openerGiven ? refusing : UrlOpener());
        dialog.show();
        dialog.findChild<QCheckBox *>("Check1")->setChecked(true);
        QTest::mouseClick(button(&dialog, "OUI"), Qt::LeftButton);
        QCOMPARE(prompts.verify(), QString());
        QCOMPARE(prompts.titles(), QStringList{"Calcul des Moratix"});
        QCOMPARE(asked, openerGiven ? QList<QUrl>{QUrl("https://moratix.invalid/contact.html")} : QList<QUrl>{});
        QVERIFY(!dialog.isVisible());
        // The dialog is still accepted and MessageFin is set to "1" even though the page never
        // opened.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(settings.read("MessageFin"), QStringLiteral("1"));
    }

    void parseVersion_data()
    {
        // The first line must hold a version of three numbers; "1.0" is refused, and so is an
        // empty first line even when the next line has a version. The digest is optional: a
        // missing, short or non-sha256 line still gives a valid version with an empty sha256. A CR
        // at the end of a line, a leading byte-order mark, upper-case hex, two spaces after
        // "SHA256" and a trailing empty line are all accepted.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("sha256");

        const QString upper = kDigestOfHello.toUpper();
        QTest::newRow("version and digest") << QStringList{"2.4.17", "sha256 " + kDigestOfHello} << true << "2.4.17"
                                            << kDigestOfHello;
        QTest::newRow("CR ends and upper-case hex") << QStringList{"2.4.17\r", "SHA256  " + upper + "\r", ""} << true
                                                    << "2.4.17" << kDigestOfHello;
        QTest::newRow("byte order mark") << QStringList{QChar(0xFEFF) + QStringLiteral("1.0.3")} << true << "1.0.3"
                                         << QString();
        QTest::newRow("no digest line") << QStringList{"1.0.3"} << true << "1.0.3" << QString();
        QTest::newRow("short digest") << QStringList{"1.0.3", "sha256 2cf24dba"} << true << "1.0.3" << QString();
        QTest::newRow("other algorithm") << QStringList{"1.0.3", "md5 " + kDigestOfHello} << true << "1.0.3"
                                         << QString();
        QTest::newRow("two numbers only") << QStringList{"1.0", "sha256 " + kDigestOfHello} << false << QString()
                                          << QString();
        QTest::newRow("error page") << QStringList{"<!DOCTYPE html>", "<html>"} << false << QString() << QString();
        QTest::newRow("empty first line") << QStringList{"", "1.0.3"} << false << QString() << QString();
        QTest::newRow("no line") << QStringList{} << false << QString() << QString();
    }

    void parseVersion()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, valid);
        QFETCH(QString, version);
        QFETCH(QString, sha256);
        const std::optional<PublishedVersion> published = parseVersionFile(lines);
        QCOMPARE(published.has_value(), valid);
        if (valid) {
            QCOMPARE(published->version, version);
            QCOMPARE(published->sha256, sha256);
        }
    }

    void versionOffer_data()
    {
        QTest::addColumn<QString>("maj");
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("fetched");

        // Version 1.3.0 is newer than the "1.2.5" passed as the running version. "1.2.5\r\n" is
        // equal to it, so that row is not offered.
        const QByteArray newer = "1.3.0\r\nsha256 " + kDigestOfHello.toLatin1() + "\r\n";
        QTest::newRow("newer version offered") << "0" << true << 200 << newer << true << true;
        QTest::newRow("same version") << "0" << true << 200 << QByteArray("1.2.5\r\n") << false << true;
        QTest::newRow("error page with status 200") << "0" << true << 200 << QByteArray("<html></html>") << false
                                                    << true;
        QTest::newRow("reminder refused: Maj 1") << "1" << true << 200 << newer << false << false;
        // Only a stored Maj of "0" allows a fetch. A setting never written, like Maj "1", makes no
        // request at all.
        QTest::newRow("setting never written") << "" << true << 200 << newer << false << false;
        // A 404, like an HTML page sent with 200, is fetched but offers nothing. An offline site
        // sends no request.
        QTest::newRow("file missing: 404") << "0" << true << 404 << newer << false << true;
        QTest::newRow("offline") << "0" << false << 200 << newer << false << false;
    }

    void versionOffer()
    {
        QFETCH(QString, maj);
        QFETCH(bool, online);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, offered);
        QFETCH(bool, fetched);
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath("settings.ini"));
        if (!maj.isEmpty())
            QVERIFY(settings.write("Maj", maj));
        const QString temp = dir.filePath("temp");
        QVERIFY(QDir().mkpath(temp));
        // The server answers 200 and signs by default, so each row changes only the status and
        // body it sets.
        VersionServer server;
        server.status = status;
        server.body = body;
        SiteAccess site;
        site.baseAddress = server.base();
        site.plainHttpAccepted = true; // the local test server has no certificate
        site.online = online;
        site.signingKey = server.signer.key();

        PublishedVersion found;
        QCOMPARE(newerVersionOffered(settings, site, temp, "1.2.5", &found), offered);
        QCOMPARE(server.requests > 0, fetched);
        // found is checked only when a version was offered, and then it must hold both the version
        // and the digest from the body.
        if (offered) {
            QCOMPARE(found.version, QStringLiteral("1.3.0"));
            QCOMPARE(found.sha256, kDigestOfHello);
        }
        // No row may leave the downloaded version file behind in the temporary folder.
        QVERIFY(!QFile::exists(QDir(temp).filePath("version.txt")));
    }

    // A version file the release key did not sign offers nothing: its installer digest
    // would be trusted on the site's word alone.
    void unsignedVersionFileOffersNothing()
    {
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath("settings.ini"));
        QVERIFY(settings.write("Maj", "0"));
        VersionServer server;
        server.body = "1.3.0\r\nsha256 " + kDigestOfHello.toLatin1() + "\r\n";
        server.signs = false;
        SiteAccess site;
        site.baseAddress = server.base();
        site.plainHttpAccepted = true; // the local test server has no certificate
        site.signingKey = server.signer.key();
        // The version file and its signature are both requested, which makes two requests. The 404
        // on the signature then makes the offer fail. A null pointer for the found version is
        // accepted.
        QVERIFY(!newerVersionOffered(settings, site, dir.path(), "1.2.5", nullptr));
        QCOMPARE(server.requests, 2);
        QVERIFY(!QFile::exists(dir.filePath("version.txt")));
    }

    void installerDigest_data()
    {
        // An empty content means no file is written at all, so the "no file" row tests a path that
        // does not exist.
        QTest::addColumn<QByteArray>("content");  // empty: no file at all
        QTest::addColumn<QString>("digest");
        QTest::addColumn<bool>("matches");
        QTest::newRow("published digest") << QByteArray("hello") << kDigestOfHello << true;
        // Upper-case hex is accepted. An empty digest or one cut to 63 characters is refused, even
        // when the file's bytes are right.
        QTest::newRow("upper-case digest") << QByteArray("hello") << kDigestOfHello.toUpper() << true;
        QTest::newRow("altered installer") << QByteArray("hellO") << kDigestOfHello << false;
        QTest::newRow("no digest published") << QByteArray("hello") << QString() << false;
        QTest::newRow("truncated digest") << QByteArray("hello") << kDigestOfHello.left(63) << false;
        QTest::newRow("no file") << QByteArray() << kDigestOfHello << false;
    }

    void installerDigest()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, digest);
        QFETCH(bool, matches);
        QTemporaryDir dir;
        const QString path = dir.filePath("MAJ_Moratix.exe");
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QCOMPARE(installerDigestMatches(path, digest), matches);
    }

    // Last, since the translator stays for the rest of the program: Qt's own buttons and
    // file dialogs speak French, as every text of ours does.
    void qtOwnTextsAreFrench()
    {
        // This runs last because the translator it installs stays for the rest of the process.
        // Test slots run in the order they are declared.
        QVERIFY(installQtFrenchTexts(*QCoreApplication::instance()));
        QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
        // The '&' is removed because translations may place mnemonic markers differently.
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Annuler"));
        QCOMPARE(box.button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')), QStringLiteral("Enregistrer"));
        QCOMPARE(box.button(QDialogButtonBox::Open)->text().remove(QLatin1Char('&')), QStringLiteral("Ouvrir"));
        // Translating in the QFileDialog context shows that file dialogs get French texts too, not
        // only button boxes.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:").remove(QLatin1Char('&')),
                 QStringLiteral("Nom de fichier :"));
    }
};

QTEST_MAIN(TestSmallDialogs)
#include "test_smalldialogs.moc"
