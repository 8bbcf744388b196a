// qvdemo: prepares the demo installation of the accounting product with a 2016
// database of a small municipality, without asking anything.
#include "demo/Installation.h"
#include "platform/Errors.h"
#include "platform/report/LayoutFile.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "statements/monthly/Mensal_Termo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    // The application object must exist before the parser processes the arguments.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qvdemo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prepara a instalação de demonstração: KLAV_8/DUDOD/KLAV.INI, o banco de dados "
        "KLAV_8/DADOS/ARQ2016/KLAV2016.FDB de um pequeno município do exercício de 2016 e as tabelas de "
        "referência em KLAV_8/MORVIL/. Numa instalação existente, refaz o banco de dados e mantém o resto."));
    parser.addHelpOption();
    const QCommandLineOption dir(QStringLiteral("dir"), QStringLiteral("Pasta da instalação (obrigatória)."),
                                 QStringLiteral("pasta"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Semente dos dados; a mesma semente dá os mesmos dados (2016)."),
                                  QStringLiteral("número"), QStringLiteral("2016"));
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("Tamanho do município, de 1 a 100 (1)."),
                                   QStringLiteral("número"), QStringLiteral("1"));
    // QV_DEMO_SCRIPTS_DIR and QV_DEMO_REFERENCE_DIR are macros giving the default folders for the
    // scripts and reference tables.
    const QCommandLineOption scripts(QStringLiteral("scripts"), QStringLiteral("Pasta dos scripts do banco de dados."),
                                     QStringLiteral("pasta"), QStringLiteral(QV_DEMO_SCRIPTS_DIR));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Pasta das tabelas de referência do TCE."),
                                  QStringLiteral("pasta"), QStringLiteral(QV_DEMO_REFERENCE_DIR));
    const QCommandLineOption termo(
        QStringLiteral("termo-lay"),
        QStringLiteral("Grava no arquivo o layout embutido do Termo de Conferência de Caixa, exemplo de um TERMO.LAY "
                       "para a pasta de dados, e termina."),
        QStringLiteral("arquivo"));
    parser.addOptions({dir, seed, scale, scripts, data, termo});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    // --termo-lay takes precedence. It writes the layout file and exits, ignoring --dir, --seed
    // and --scale.
    if (parser.isSet(termo)) {
        try {
            platform::report::Report exemplo;
            statements::ContextoImpressao contexto;
            // The month and exercise year are set only in this example context passed to
            // layoutTermo.
            contexto.EdtMes = QStringLiteral("06 - JUNHO");
            contexto.exercicio = QStringLiteral("2016");
            // The header and signature fields are read when printing; the
            // layout only names them.
            platform::report::MemoryTable semDados({});
            statements::layoutTermo(exemplo, contexto, {&semDados, &semDados}, QStringLiteral("(NOME DO ESTADO)"));
            platform::report::saveLayout(exemplo, parser.value(termo));
        } catch (const platform::Error& e) {
            // Errors while building or saving the layout return 1, the same code as a failed
            // installation.
            err << "qvdemo: " << e.message() << '\n';
            return 1;
        }
        return 0;
    }
    // Usage errors return 2, which keeps them apart from failures during the work, which return 1.
    if (!parser.isSet(dir)) {
        err << "qvdemo: informe a pasta da instalação com --dir (veja --help).\n";
        return 2;
    }
    bool seedOk = false;
    bool scaleOk = false;
    demo::Options options;
    // Both values must parse as numbers: --seed as an unsigned 64-bit integer and --scale as an
    // int from 1 to 100. For example, --scale 0 or --seed abc exits with 2.
    options.seed = parser.value(seed).toULongLong(&seedOk);
    options.scale = parser.value(scale).toInt(&scaleOk);
    if (!seedOk || !scaleOk || options.scale < 1 || options.scale > 100) {
        err << "qvdemo: semente ou escala inválida (veja --help).\n";
        return 2;
    }
    try {
        // The Sources fields are filled from --scripts and then --data, and progress is reported
        // on stdout. The returned Installation is not used.
        demo::prepareInstallation(parser.value(dir), options, {parser.value(scripts), parser.value(data)}, out);
    } catch (const platform::Error& e) {
        // Any platform::Error from the preparation, such as a file or database error, is printed
        // on stderr.
        err << "qvdemo: " << e.message() << '\n';
        return 1;
    }
    // Reaching here means the installation was prepared without a platform::Error.
    return 0;
}
