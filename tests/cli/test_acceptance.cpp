// Whole statements of realistic cases, computed by moratix-calc and compared line by line
// with statements worked out independently of the program.
//
// Each case of tests/data/acceptance is NAME.dos, the options of its run in NAME.args (one
// line, blank-separated, optional) and the statement it must give in NAME.expected: the DETAIL
// rows as "DateDébut;DateFin;Libellé;Jours;Montant;Taux;Intérêts;CumulIntérêts;TypeInfo",
// then the total interest and the balance. The run sees an empty settings store, which reads
// as the window's first run (capitalisation from the application date, on its anniversaries):
// a case worked out under other rules sets them in its NAME.args. What the run must say on
// standard error (its rate notes) is in NAME.warnings, when it says anything.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <vector>

namespace {

const QString kCases = QStringLiteral(MORATIX_TEST_DATA "/acceptance");

QString money(double v)
{
    const QString s = QString::number(v, 'f', 2);
    return s == QLatin1String("-0.00") ? QStringLiteral("0.00") : s;
}

// The statement in the form of the .expected files.
QStringList statementLines(const QJsonObject &root)
{
    QStringList out{QStringLiteral("DateDébut;DateFin;Libellé;Jours;Montant;Taux;Intérêts;CumulIntérêts;TypeInfo")};
    for (const QJsonValue &v : root.value(QStringLiteral("detail")).toArray()) {
        const QJsonObject r = v.toObject();
        out << QStringList{r.value(QStringLiteral("DateDébut")).toString(),
                           r.value(QStringLiteral("DateFin")).toString(),
                           r.value(QStringLiteral("Libellé")).toString(),
                           QString::number(r.value(QStringLiteral("Jours")).toInt()),
                           money(r.value(QStringLiteral("Montant")).toDouble()),
                           QString::number(r.value(QStringLiteral("Taux")).toDouble()),
                           money(r.value(QStringLiteral("Intérêts")).toDouble()),
                           money(r.value(QStringLiteral("CumulIntérêts")).toDouble()),
                           QString::number(r.value(QStringLiteral("TypeInfo")).toInt())}
                   .join(QLatin1Char(';'));
    }
    const QJsonObject global = root.value(QStringLiteral("global")).toObject();
    out << QStringLiteral("Total des intérêts;") + money(global.value(QStringLiteral("CumulIntérêts")).toDouble());
    out << QStringLiteral("Solde;") + money(global.value(QStringLiteral("Solde")).toDouble());
    return out;
}

// A line diff ("-" expected only, "+" computed only), from the longest common subsequence.
QString lineDiff(const QStringList &expected, const QStringList &actual)
{
    const qsizetype n = expected.size(), m = actual.size();
    std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            lcs[i][j] = expected[i] == actual[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    QString out;
    qsizetype i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && expected[i] == actual[j]) {
            out += QStringLiteral("  ") + expected[i++] + QLatin1Char('\n');
            ++j;
        } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
            out += QStringLiteral("- ") + expected[i++] + QLatin1Char('\n');
        } else {
            out += QStringLiteral("+ ") + actual[j++] + QLatin1Char('\n');
        }
    }
    return out;
}

QString readUtf8(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestAcceptance : public QObject {
    Q_OBJECT
private slots:
    void statement_data();
    void statement();
};

void TestAcceptance::statement_data()
{
    QTest::addColumn<QString>("name");
    const QStringList cases = QDir(kCases).entryList({QStringLiteral("*.dos")}, QDir::Files, QDir::Name);
    QVERIFY2(!cases.isEmpty(), qPrintable(kCases));
    for (const QString &file : cases) {
        const QString name = file.chopped(4);
        QTest::newRow(qPrintable(name)) << name;
    }
}

void TestAcceptance::statement()
{
    QFETCH(QString, name);
    const QString base = kCases + QLatin1Char('/') + name;

    // The user's settings, data folder and environment must not reach the run.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &key : env.keys())
        if (key.startsWith(QLatin1String("MORATIX")))
            env.remove(key);
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));

    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("data"))));
    QStringList args{QStringLiteral("--data-dir"), home.filePath(QStringLiteral("data")),
                     QStringLiteral("--today"), QStringLiteral("31/12/2025"),
                     QStringLiteral("--format"), QStringLiteral("json")};
    args << readUtf8(base + QStringLiteral(".args")).split(QRegularExpression(QStringLiteral("\\s+")),
                                                           Qt::SkipEmptyParts);
    args << base + QStringLiteral(".dos");

    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MORATIX_CALC_BINARY), args);
    QVERIFY(p.waitForFinished(60000));
    const QByteArray err = p.readAllStandardError();
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, err.constData());
    QCOMPARE(QString::fromUtf8(err), readUtf8(base + QStringLiteral(".warnings")));

    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &parseError);
    QVERIFY2(parseError.error == QJsonParseError::NoError, qPrintable(parseError.errorString()));

    const QStringList expected = readUtf8(base + QStringLiteral(".expected")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(!expected.isEmpty(), qPrintable(base + QStringLiteral(".expected")));
    const QStringList actual = statementLines(doc.object());
    if (actual != expected)
        QFAIL(qPrintable(QStringLiteral("statement of %1 differs (- expected, + computed):\n%2")
                             .arg(name, lineDiff(expected, actual))));
}

QTEST_GUILESS_MAIN(TestAcceptance)
#include "test_acceptance.moc"
