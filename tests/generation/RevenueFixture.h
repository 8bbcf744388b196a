#pragma once

// What the tests of the revenue and budget-alteration files share: the health
// fund (entity 3) with its bank account 001/1234/12345-6 (class 1) in two
// resource sources and its cash (class 3), revenue sheets by court code, the
// court's revenue tables of both years, the bank account by resource source
// cross-check of a monthly run, and the fields of the expected lines typed
// from the court's layouts.

#include "CommitmentFixture.h"
#include "generation/FonteRecursoComparativo.h"

namespace gentest {

class RevenueTest : public CommitmentTest
{
protected:
    static constexpr int kBanco = 1;       // DESCON_DETALHE of the bank account, source 1 01 100
    static constexpr int kBancoFonte2 = 2; // the same account, source 1 02 100
    static constexpr int kCaixa = 3;       // the cash, source 1 01 100

    void SetUp() override
    {
        CommitmentTest::SetUp();
        const std::vector<std::array<QString, 3>> table = {
            {QStringLiteral("1112020000"), QStringLiteral(" IMPOSTO PREDIAL E TERRITORIAL URBANO - IPTU "),
             QStringLiteral("Analítica")},
            {QStringLiteral("1113050100"), QStringLiteral("ISSQN"), QStringLiteral("Analítica")},
            {QStringLiteral("1720000000"), QStringLiteral("TRANSFERÊNCIAS CORRENTES"), QStringLiteral("Sintética")},
            {QStringLiteral("1721330100"), QStringLiteral("TRANSFERÊNCIAS DO SUS"), QStringLiteral("Analítica")},
            {QStringLiteral("9517210100"), QStringLiteral("DEDUÇÃO PARA O FUNDEB"), QStringLiteral("Analítica")},
        };
        writeRevenueTable(table);
        QFile::remove(m_reference + QStringLiteral("QV_Receitas_2016.XML"));
        ASSERT_TRUE(QFile::copy(m_reference + QStringLiteral("QV_Receitas_2017.XML"),
                                m_reference + QStringLiteral("QV_Receitas_2016.XML")));
        insert("DESCON", {{"CONTA", QStringLiteral("12345-6")},
                          {"EMPRESA", kFundo},
                          {"NOME", QStringLiteral("BANCO DO BRASIL")},
                          {"CLASSPI", QStringLiteral("1")},
                          {"BANCO", QStringLiteral("001")},
                          {"AGENCIA", QStringLiteral("1234")}});
        insert("DESCON", {{"CONTA", QStringLiteral("CAIXA")},
                          {"EMPRESA", kFundo},
                          {"NOME", QStringLiteral("CAIXA")},
                          {"CLASSPI", QStringLiteral("3")}});
        detail(kBanco, "12345-6", "01");
        detail(kBancoFonte2, "12345-6", "02");
        detail(kCaixa, "CAIXA", "01");
    }

    void detail(int contad, const char* conta, const char* foncodigo)
    {
        insert("DESCON_DETALHE", {{"CONTAD", contad},
                                  {"CONTA", QString::fromLatin1(conta)},
                                  {"FONGRUPO", QStringLiteral("1")},
                                  {"FONCODIGO", QString::fromLatin1(foncodigo)},
                                  {"VINGRUPO", QStringLiteral("100")}});
    }

    // A budget revenue sheet of the fund with its court code and, when given,
    // its budgeted revenue.
    void revenueSheet(int ficha, const char* codQv, const char* forecast = nullptr, const char* tipo = "A")
    {
        const QString codre = QStringLiteral("R%1").arg(ficha);
        insert("RECTAB", {{"CODRE", codre}, {"NOMRE", QStringLiteral("RUBRICA %1").arg(ficha)},
                          {"TIPO", QString::fromLatin1(tipo)}});
        insert("RECDIS", {{"FICHA", ficha},
                          {"EMPRESA", kFundo},
                          {"CODRE", codre},
                          {"COD_QV", QString::fromLatin1(codQv)},
                          {"EXTRA", QStringLiteral("N")}});
        if (forecast)
            insert("RECORC", {{"FICHA", ficha}, {"TOTOR", QString::fromLatin1(forecast)}});
    }

    // A revenue entry on a sheet, into an account's source (`contad` 0: the
    // account alone, without source).
    void entry(int nlanc, int ficha, const QDate& date, const char* varec, int contad, Row more = {})
    {
        Row row = {{"NLANC", nlanc},
                   {"FICHA", ficha},
                   {"DTREC", date},
                   {"DTLAN", date},
                   {"VAREC", QString::fromLatin1(varec)},
                   {"CONTA", contad == kCaixa ? QStringLiteral("CAIXA") : QStringLiteral("12345-6")},
                   {"CONTAD", contad == 0 ? QVariant() : QVariant(contad)},
                   {"HISTO", QStringLiteral("ARRECADAÇÃO")}};
        for (auto& [column, value] : more) {
            bool replaced = false;
            for (auto& [c, v] : row)
                if (QByteArray(c) == QByteArray(column)) {
                    v = value;
                    replaced = true;
                }
            if (!replaced)
                row.emplace_back(column, value);
        }
        insert("RECEIT", row);
    }

    // The cross-check of a monthly run with every file ticked, created empty.
    void keepCrossCheck()
    {
        auto comparativo = std::make_unique<generation::FonteRecursoComparativo>(*m_engine);
        comparativo->CriarARQ_FR_Comparativo(*m_engine);
        m_engine->setCrossCheckSetup(std::move(comparativo));
    }

    // The cross-check's rows as "BANCO AGENCIA CONTA DIGVERIF TIPOCONTA
    // FONTERECURSO TIPO column=amount", the columns that hold an amount.
    QStringList crossCheck()
    {
        platform::ClientDataSet& t = m_engine->CdsFR();
        QStringList rows;
        for (t.first(); !t.eof(); t.next()) {
            QStringList cells;
            for (const char* f : {"BANCO", "AGENCIA", "CONTA", "DIGVERIF", "TIPOCONTA", "FONTERECURSO", "TIPO"})
                cells.append(t.fieldByName(QString::fromLatin1(f)).asString());
            for (const char* f : {"REC", "ARE"}) {
                const platform::Field& amount = t.fieldByName(QString::fromLatin1(f));
                if (!amount.isNull())
                    cells.append(QString::fromLatin1(f) + u'=' +
                                 generation::FonteRecursoComparativo::textoValor(amount.asCurrency()));
            }
            rows.append(cells.join(u' '));
        }
        return rows;
    }

    void journalEntry(int sequencia, const char* column, int operation, const QDate& date)
    {
        insert("CONDIA_TCE", {{"SEQUENCIA", sequencia}, {"UG", kFundo}, {"DATAE", date}, {column, operation}});
    }

    static QString warning(const char* file, int line, const QString& field, const QString& description,
                           const QString& path)
    {
        return QStringLiteral("ADVERTENCIA|") + QString::fromLatin1(file) + u'|' + field + u'|' +
               QString::number(line) + u'|' + description + u'|' + path;
    }
};

} // namespace gentest
