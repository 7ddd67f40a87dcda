// Prints what the X clipboard holds as another program reads it: through the selection's
// owner, not from the memory of the process that copied. "html" or "text" as the argument.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (argc != 2 || !data)
        return 2;
    const QString wanted = QString::fromLocal8Bit(argv[1]);
    if (wanted == QLatin1String("formats")) {
        const QByteArray formats = data->formats().join(QLatin1Char('\n')).toUtf8();
        std::fwrite(formats.constData(), 1, std::size_t(formats.size()), stdout);
        return 0;
    }
    const QByteArray out = (wanted == QLatin1String("html") ? data->html() : data->text()).toUtf8();
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    return 0;
}
