// Whether the two financial balance sheets balance on a demo installation:
// for every month and every scope (consolidated, then each entity), the
// receipts and payments of the interactive balance sheet ("Balancete
// Financeiro KLAV": its month and year columns) and of the monthly one
// ("ANEXO I": its sections' totals), with the differences. A difference that
// both sheets show alike comes from the data (a movement without its match in
// the cash book); one that only one sheet shows comes from that sheet.
//
// Not a test: it reads a whole demo installation; the statements' own tests
// hold the expected figures.
//
// Usage: qv_check_balancetes --dir FOLDER [--scale 1] [--months 1,...,12] [--rebuild]
#include "app/BaseDados.h"
#include "demo/Installation.h"
#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/files/ProgramInfo.h"
#include "statements/ContextoImpressao.h"
#include "statements/Leitura.h"
#include "statements/monthly/Financeiro.h"
#include "statements/monthly/Mensal_Anexo_I.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

namespace {

using platform::Currency;

// One stream on standard output for the whole run, so every call writes into the same buffer;
// `main` flushes it after the table.
QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// One sheet's two sides for one month and scope: receipts against payments.
struct Lados
{
    Currency receitas;
    Currency despesas;
};

// The sums of MES and TOTAL over a side of the interactive sheet.
std::pair<Currency, Currency> somas(const statements::TabelaBalanco& t)
{
    // Rows with no value in a column count as zero in that column's sum.
    Currency mes;
    Currency total;
    for (const statements::LinhaBalanco& l : t.linhas()) {
        mes += l.MES.value_or(Currency());
        total += l.TOTAL.value_or(Currency());
    }
    return {mes, total};
}

QString linha(const QString& rotulo, const Lados& l)
{
    const Currency diferenca = l.receitas - l.despesas;
    // The label is left-aligned in 14 characters (negative width) and the amounts right-aligned in
    // 18, 18 and 16; the last column reads "ok" when the sides are equal, else the signed
    // difference.
    return QStringLiteral("%1 %2 %3 %4").arg(rotulo, -14).arg(l.receitas.format(2, true), 18)
        .arg(l.despesas.format(2, true), 18).arg(diferenca.isZero() ? QStringLiteral("ok") : diferenca.format(2, true), 16);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Receipts against payments of both financial balance sheets."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("dir"), QStringLiteral("Folder of the demo installation (kept between runs)."),
         QStringLiteral("folder")},
        {QStringLiteral("scale"), QStringLiteral("Demo scale (1)."), QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("months"), QStringLiteral("Months, comma separated (all twelve)."), QStringLiteral("list"),
         QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12")},
        {QStringLiteral("rebuild"), QStringLiteral("Make the installation anew.")},
    });
    parser.process(application);
    // Exit code 2 is a usage error; 1, below, is a failure during the run.
    if (!parser.isSet(QStringLiteral("dir"))) {
        std::fputs("--dir is required\n", stderr);
        return 2;
    }
    QList<int> meses;
    // Each entry is read as a number; empty entries between commas are skipped.
    for (const QString& m : parser.value(QStringLiteral("months")).split(u',', Qt::SkipEmptyParts))
        meses << m.toInt();

    try {
        const QString where = parser.value(QStringLiteral("dir"));
        demo::Installation at(where);
        // The installation is built only on --rebuild or when its database file is missing;
        // otherwise the existing one is reused as it is, whatever --scale says. The build's log
        // goes to a string so that standard output holds only the table.
        if (parser.isSet(QStringLiteral("rebuild")) || !QFileInfo::exists(at.databasePath)) {
            QString log;
            QTextStream quiet(&log);
            demo::Options options;
            options.scale = parser.value(QStringLiteral("scale")).toInt();
            demo::prepareInstallation(where, options,
                                      {QStringLiteral(QV_DEMO_SCRIPTS_DIR), QStringLiteral(QV_DEMO_REFERENCE_DIR)},
                                      quiet);
        }
        platform::setProgramDir(at.programFolder);
        platform::RecordingPrompter boxes;
        // The data module answers its boxes with the recorder; `app::DM` points at it for the
        // statements' code and is cleared once the table is printed.
        app::TDM dm(boxes, [] {});
        app::DM = &dm;
        dm.Conexao.open();

        // Consolidated first (nullopt), then every entity of TABEMPRESA in number order.
        QList<std::optional<int>> escopos{std::nullopt};
        {
            platform::ClientDataSet q(QStringLiteral("QrEntidades"));
            q.setProvider(&dm.provider());
            q.setCommandText(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA"));
            q.open();
            for (; !q.eof(); q.next())
                escopos << q.fieldByName(QStringLiteral("EMPRESA")).asInteger();
        }
        const int ano = dm.ExercicioAtual.toInt();
        int desiguais = 0;
        out() << QStringLiteral("%1 %2 %3 %4").arg(QStringLiteral("mês escopo"), -14).arg(QStringLiteral("receitas"), 18)
                     .arg(QStringLiteral("despesas"), 18).arg(QStringLiteral("diferença"), 16)
              << '\n';
        for (int mes : meses)
            for (const std::optional<int>& empresa : escopos) {
                const QString escopo = empresa ? QString::number(*empresa) : QStringLiteral("consolidado");
                statements::PedidoFinanceiro p;
                p.mes = mes;
                p.ano = ano;
                p.empresa = empresa;
                const statements::BalanceteFinanceiro f = statements::emLeitura(
                    dm, [&] { return statements::montaFinanceiro(dm.provider(), p); });
                const auto [recMes, recTotal] = somas(f.receita);
                const auto [desMes, desTotal] = somas(f.despesa);

                statements::ContextoImpressao c;
                c.exercicio = dm.ExercicioAtual;
                // The context is filled as the hub fills it. Month 3 gives `mesIndex` 2, the third
                // month item, `MesATU` its first two characters, and dates from 1 March to 31
                // March (1 April minus a day); February 2016 ends on the 29th.
                c.mesIndex = mes - 1;
                c.EdtMes = statements::itensMes().at(mes - 1);
                c.MesATU = c.EdtMes.left(2);
                c.dataIni = QDate(ano, mes, 1);
                c.dataFim = c.dataIni.addMonths(1).addDays(-1);
                // Only an entity scope sets the entity option and code; the consolidated pass
                // keeps the context's defaults.
                if (empresa) {
                    c.RgEntidade = statements::OpcaoEntidade::Entidade;
                    c.EdtEmpresa = QString::number(*empresa);
                    c.CodEMP = c.EdtEmpresa;
                }
                const statements::BalanceteMensal m = statements::emLeitura(
                    dm, [&] { return statements::montaBalanceteMensal(dm.provider(), c); });

                const QString prefixo = QStringLiteral("%1 %2").arg(mes, 2, 10, QChar(u'0')).arg(escopo);
                // Three rows per month and scope: the interactive sheet's month column, its year
                // column, and the monthly sheet's section totals.
                const Lados l[] = {{recMes, desMes}, {recTotal, desTotal}, {m.receita.somaTotal(), m.despesa.somaTotal()}};
                const char* nomes[] = {"KLAV mês", "KLAV ano", "ANEXO I"};
                for (int i = 0; i < 3; ++i) {
                    out() << linha(prefixo, l[i]) << "  " << nomes[i] << '\n';
                    // Each unequal row counts, so one month and scope can add up to three.
                    if (l[i].receitas != l[i].despesas)
                        ++desiguais;
                }
            }
        out() << desiguais << " desigual(is)\n";
        out().flush();
        app::DM = nullptr;
    } catch (const std::exception& e) {
        // Any failure, whether in building the installation, opening the database or building a
        // sheet, ends the run here with its message on standard error.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
