#pragma once

// What the tests of the treasury files (TRB, TFR, CTB) share: the health fund
// (entity 3) with accounts of every class, their resource-source details,
// cash-book movements and transfers put in column by column, the month's
// journal when a test keeps the chart-of-accounts option on, the
// cross-check of the whole return, and the fields of the expected lines.

#include "MonthlyFixture.h"
#include "generation/FonteRecursoComparativo.h"

#include <QFileInfo>

namespace gentest {

// A number field: the digits, zero-padded to the width.
inline Field Nz(const QString& digits, int width)
{
    return F(digits.rightJustified(width, u'0'), width);
}
// An amount field: "1250,50" zero-padded to the width ("-" first when negative).
inline Field Vz(const char* amount, int width)
{
    QString text = QString::fromLatin1(amount);
    if (text.startsWith(u'-'))
        return F(u'-' + text.mid(1).rightJustified(width - 1, u'0'), width);
    return F(text.rightJustified(width, u'0'), width);
}
inline Field Sq(int seq)
{
    return Nz(QString::number(seq), 6);
}

class TreasuryTest : public MonthlyTest
{
protected:
    void SetUp() override
    {
        MonthlyTest::SetUp();
        m_engine->context().ContaTce = QStringLiteral("S");
    }

    // An account of the entity (DESCON) in the court's columns.
    void account(const char* conta, const char* classe, const QVariant& banco = QVariant(),
                 const QVariant& agenciaXml = QVariant(), const QVariant& contaXml = QVariant(),
                 const QVariant& dv = QVariant(), Row more = {})
    {
        Row row = {{"CONTA", QString::fromLatin1(conta)},
                   {"EMPRESA", kFundo},
                   {"NOME", QStringLiteral("CONTA ") + QString::fromLatin1(conta)},
                   {"CLASSPI", classe ? QVariant(QString::fromLatin1(classe)) : QVariant()},
                   {"BANCO", banco},
                   {"AGENCIA_XML", agenciaXml},
                   {"CONTA_XML", contaXml},
                   {"DV_CONTA_XML", dv}};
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
        insert("DESCON", row);
    }
    // A resource-source detail of an account: "110000" is 1/10/000.
    void detail(int contad, const char* conta, const char* fonte)
    {
        const QString f = QString::fromLatin1(fonte);
        insert("DESCON_DETALHE", {{"CONTAD", contad},
                                  {"CONTA", QString::fromLatin1(conta)},
                                  {"FONGRUPO", f.left(1)},
                                  {"FONCODIGO", f.mid(1, 2)},
                                  {"VINGRUPO", f.mid(3, 3)}});
    }
    void transfer(int id, int origem, int destino, const QDate& date, const char* valor)
    {
        insert("TRANSFERENCIA", {{"TRANSFERENCIA", id},
                                 {"CONTADORIGEM", origem},
                                 {"CONTADDESTINO", destino},
                                 {"DTLAN", date},
                                 {"VALOR", QString::fromLatin1(valor)}});
    }
    // A cash-book movement of a detail (the detail's account is looked up).
    void movement(int id, int contad, const QDate& date, const char* credi, const char* debit, Row more = {})
    {
        Row row = {{"ORDCAI", id},
                   {"CONTAD", contad},
                   {"DTLAN", date},
                   {"CREDI", QString::fromLatin1(credi)},
                   {"DEBIT", QString::fromLatin1(debit)},
                   {"NOME", QStringLiteral("MOVIMENTO")}};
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
        insert("ORDCAI", row);
        exec(QStringLiteral("UPDATE ORDCAI SET CONTA = (SELECT CONTA FROM DESCON_DETALHE WHERE CONTAD = ?) "
                            "WHERE ORDCAI = ?"),
             {contad, id});
    }
    // A transfer with its two cash-book movements, as the accounting product
    // keeps them.
    void transferWithMovements(int id, int origem, int destino, const QDate& date, const char* valor)
    {
        transfer(id, origem, destino, date, valor);
        movement(100000 + id * 2, origem, date, "0", valor);
        movement(100001 + id * 2, destino, date, valor, "0");
    }

    void journalLine(int sequencia, const char* conta, const char* evento, const QDate& date)
    {
        insert("CONDIA_TCE", {{"SEQUENCIA", sequencia},
                              {"UG", kFundo},
                              {"DATAE", date},
                              {"EVENTO", QString::fromLatin1(evento)},
                              {"CONTA", QString::fromLatin1(conta)}});
    }

    // The chart-of-accounts option on: the month's journal open and the key
    // table empty, as the run prepares them before its writers.
    void keepJournalKeys()
    {
        m_engine->context().options.gerarPlanoConta = true;
        m_engine->criarChaveLnc();
        platform::ClientDataSet& journal = m_dm->CdsGerarLnc;
        journal.close();
        journal.setCommandText(QStringLiteral(
            "SELECT RECEIT, DESALD, PKEMP, EVENTO, CHAVE, ORDPGSEQ, BANCO, SEQUENCIA, EXTRA, CONTA FROM CONDIA_TCE "
            "WHERE UG = :UG AND EXTRACT(MONTH FROM DATAE) = :MES AND EXTRACT(YEAR FROM DATAE) = 2016"));
        journal.paramByName(QStringLiteral("UG")).setValue(kFundo);
        journal.paramByName(QStringLiteral("MES")).setValue(m_engine->context().Mes.toInt());
        journal.open();
    }
    // The key table as "Sequencia=ChaveArquivo" rows, in the order noted.
    QStringList keys()
    {
        platform::ClientDataSet& t = m_engine->CdsChaveLnc();
        QStringList rows;
        if (!t.isActive())
            return rows;
        for (t.first(); !t.eof(); t.next())
            rows << t.fieldByName(QStringLiteral("Sequencia")).asString() + u'=' +
                        t.fieldByName(QStringLiteral("ChaveArquivo")).asString().trimmed();
        return rows;
    }

    // The cross-check of the whole return, created as the run creates it.
    void keepCrossCheck()
    {
        auto comparativo = std::make_unique<generation::FonteRecursoComparativo>(*m_engine);
        m_comparativo = comparativo.get();
        m_engine->setCrossCheckSetup(std::move(comparativo));
        m_host.local = m_output;
        m_comparativo->CriarARQ_FR_Comparativo(*m_engine);
    }
    // The cross-check's rows as "BANCO AGENCIA CONTA DIGVERIF TIPOCONTA
    // FONTERECURSO TIPO column=amount... ERRO", the columns with an amount only.
    QStringList crossCheckRows(bool onlyErrors = false)
    {
        platform::ClientDataSet cds(QStringLiteral("CdsFR"));
        cds.loadFromFile(m_output + QStringLiteral("FONTES_RECURSOS.XML"));
        if (onlyErrors) {
            cds.setFilter(QStringLiteral("ERRO = 'ERRO'"));
            cds.setFiltered(true);
        }
        QStringList rows;
        for (cds.first(); !cds.eof(); cds.next()) {
            QStringList values;
            for (int i = 0; i < cds.fieldCount(); ++i) {
                const platform::Field& f = cds.field(i);
                if (f.dataType() != platform::FieldType::Currency)
                    values.append(f.asString());
                else if (!f.isNull())
                    values.append(f.fieldName() + u'=' +
                                  generation::FonteRecursoComparativo::textoValor(f.asCurrency()));
            }
            rows.append(values.join(u' ').trimmed());
        }
        return rows;
    }

    static QString error(const char* file, int line, const QString& field, const QString& description,
                         const QString& path)
    {
        return QStringLiteral("ERRO|") + QString::fromLatin1(file) + u'|' + field + u'|' + QString::number(line) +
               u'|' + description + u'|' + path;
    }

    generation::FonteRecursoComparativo* m_comparativo = nullptr;
};

} // namespace gentest
