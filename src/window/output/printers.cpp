#include "printers.h"

#include <QLocalSocket>
#include <QPrinterInfo>
#include <QTcpSocket>

namespace moratix {

namespace {

constexpr int kConnectMs = 500;

bool localSocketAnswers(const QString &path)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    return socket.waitForConnected(kConnectMs);
}

bool hostAnswers(const QString &host, quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(host, port);
    return socket.waitForConnected(kConnectMs);
}

// Qt lists the printers through CUPS on Linux and the BSDs: when CUPS is down or absent
// the list is empty, printers installed or not. The server is found where CUPS clients
// look for it: CUPS_SERVER, else its local socket, else port 631 of this machine. Elsewhere
// the system's own service lists the printers, and an empty list means none is installed.
bool printServiceAnswers()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString server = qEnvironmentVariable("CUPS_SERVER").trimmed();
    if (server.startsWith(QLatin1Char('/')))
        return localSocketAnswers(server);
    if (!server.isEmpty()) {
        const QString host = server.section(QLatin1Char(':'), 0, 0);
        bool portRead = false;
        const quint16 port = server.section(QLatin1Char(':'), 1, 1).toUShort(&portRead);
        return hostAnswers(host, portRead ? port : 631);
    }
    return localSocketAnswers(QStringLiteral("/run/cups/cups.sock"))
        || localSocketAnswers(QStringLiteral("/var/run/cups/cups.sock"))
        || hostAnswers(QStringLiteral("localhost"), 631);
#else
    return true;
#endif
}

} // namespace

QStringList availablePrinterNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names << kBuiltInPdfPrinter;
    return names;
}

QString systemDefaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName().trimmed();
}

PrintSituation currentPrintSituation(const QString &printerName)
{
    PrintSituation s;
    s.printersListed = !QPrinterInfo::availablePrinterNames().isEmpty();
    // Only asked when it can explain an empty list: the connection takes a moment.
    s.serviceAnswers = s.printersListed || printServiceAnswers();
    s.printerName = printerName;
    return s;
}

QString printFailureText(const PrintSituation &s)
{
    if (!s.printersListed && !s.serviceAnswers)
        return QStringLiteral("Impression impossible : le service d'impression de l'ordinateur (CUPS) ne répond "
                              "pas. Il n'est pas installé ou pas démarré : sans lui, aucune imprimante n'est "
                              "accessible.");
    if (!s.printersListed)
        return QStringLiteral("Impression impossible : aucune imprimante n'est installée sur cet ordinateur. "
                              "Installez-en une dans les réglages du système, puis choisissez-la dans les Options.");
    if (s.printerName.isEmpty())
        return QStringLiteral("Impression impossible : aucune imprimante n'est choisie dans les Options et "
                              "l'ordinateur n'a pas d'imprimante par défaut.");
    return QStringLiteral("Impression impossible : l'imprimante « %1 » n'a pas accepté le document. Vérifiez "
                          "qu'elle est allumée, en ligne et sans erreur.")
        .arg(s.printerName);
}

} // namespace moratix
