/*
 * Sets up the procurement tests and inserts their rows. SetUp runs the monthly setup, then adds
 * the fund's TABEMPRESA row and two units of measure. Tests build a process with process, item and
 * final (or simpleProcess), add publication, certificate and quotation rows as needed, run a
 * writer, and read its file with bytesOf. Struct defaults describe one June process of the fund
 * that the tests expect to be reported, so a test names only what it changes. seq and error build
 * the expected sequence numbers and log rows.
 */
#pragma once

// What the tests of the procurement files share: a monthly run of June 2016
// of the health fund with the procurement option on, the fund's address, and
// the rows of a process put in column by column (the process and its number,
// items, proposals and final results, products, units, suppliers).

#include "MonthlyFixture.h"

namespace gentest {

class ProcurementTest : public MonthlyTest
{
protected:
    void SetUp() override
    {
        MonthlyTest::SetUp();
        // The procurement writers depend on this option; option(false) turns it off again.
        m_engine->context().options.gerarLicitacao = true;
        // The fund's address and contact, which RPL repeats in every record with punctuation
        // removed.
        insert("TABEMPRESA", {{"EMPRESA", kFundo},
                              {"NOME", QStringLiteral("FUNDO MUNICIPAL DE SAÚDE")},
                              {"ENDERECO", QStringLiteral("RUA DO COMÉRCIO, 100")},
                              {"BAIRRO", QStringLiteral("CENTRO")},
                              {"UF_CRC_CONT", QStringLiteral("QV")},
                              {"CEP", QStringLiteral("75800-000")},
                              {"FONE", QStringLiteral("(64) 3631-1000")},
                              {"CONTATO", QStringLiteral("saude.compras@fundo.qv.gov.br")}});
        // TCEZN_COD is the code the records write for a unit: product MED01 in unit UN is written
        // as "01".
        insert("CADUNIMEDIDA", {{"CODIGO", 1}, {"SIGLA", QStringLiteral("UN")}, {"TCEZN_COD", QStringLiteral("01")}});
        insert("CADUNIMEDIDA", {{"CODIGO", 2}, {"SIGLA", QStringLiteral("CX")}, {"TCEZN_COD", QStringLiteral("12")}});
    }

    void option(bool on) { m_engine->context().options.gerarLicitacao = on; }

    // The opening tests expect COMP "2", a May DTHOM or another company to leave a process out of
    // the file. A braced init such as {10} sets only numlic.
    struct Process
    {
        int numlic;
        const char* proclic = "000123/16";
        const char* licit = "PREGÃO PRESENCIAL";
        QDate dthom = QDate(2016, 6, 20);
        int empresa = kFundo;
        const char* comp = "3";
    };
    // A process with its number; opened on 2 May, judged on 10 June.
    void process(const Process& p)
    {
        // NUMPRO 7 is written as "0000000007" and PRAZOEX 12 as "0012" in ABL record 10.
        insert("CADLIC", {{"NUMLIC", p.numlic},
                          {"EMPRESA", p.empresa},
                          {"LICIT", QString::fromUtf8(p.licit)},
                          {"COMP", QString::fromLatin1(p.comp)},
                          {"DTHOM", p.dthom},
                          {"DATAE", QDate(2016, 5, 2)},
                          {"DTREAL", QDate(2016, 6, 10)},
                          {"NUMPRO", 7},
                          {"REGISTROPRECO", QStringLiteral("N")},
                          {"DISCR", QStringLiteral("AQUISIÇÃO DE MEDICAMENTOS")},
                          {"DISCR9", QStringLiteral("30 DIAS")},
                          {"DETALHE", QStringLiteral("EMERGÊNCIA")},
                          {"PRAZOEX", 12},
                          {"PRAZOEXTP", QStringLiteral("M")}});
        insert("CADLICITACAO", {{"NUMLIC", p.numlic}, {"PROCLIC", QString::fromLatin1(p.proclic)}});
    }
    void product(const char* cadpro, const char* disc1, const char* unid = "UN")
    {
        insert("CADEST", {{"CADPRO", QString::fromLatin1(cadpro)},
                          {"DISC1", QString::fromUtf8(disc1)},
                          {"UNID1", QString::fromLatin1(unid)}});
    }
    void supplier(int codif, const char* nome, int codtip, const char* insmf, const char* inest = "10.234.567-8")
    {
        insert("DESFOR", {{"CODIF", codif},
                          {"NOME", QString::fromUtf8(nome)},
                          {"CODTIP", codtip},
                          {"INSMF", QString::fromLatin1(insmf)},
                          {"INEST", QString::fromLatin1(inest)},
                          {"UF", QStringLiteral("QV")}});
    }
    // item, itemp and itemAg are the item, its proposal item and its grouped item; which one
    // reaches the files depends on PARAMCOPRAS. itemorc 0 means the item's own number is used.
    struct Item
    {
        int numlic;
        int item;
        int itemp;
        QVariant itemAg;
        const char* cadpro = "MED01";
        const char* vamed1 = "12.5";
        const char* quan1 = "100";
        int itemorc = 0;
    };
    void item(const Item& i)
    {
        insert("CADPROLIC", {{"NUMLIC", i.numlic},
                             {"ITEM", i.item},
                             {"ITEMP", i.itemp},
                             {"ITEM_AG", i.itemAg},
                             {"ITEMORC", i.itemorc ? i.itemorc : i.item},
                             {"CADPRO", QString::fromLatin1(i.cadpro)},
                             {"VAMED1", QString::fromLatin1(i.vamed1)},
                             {"QUAN1", QString::fromLatin1(i.quan1)}});
    }
    // Values use a dot and are written with a comma and two decimals: vaunf "11.9" becomes
    // "0000000011,90". subem "0" marks an item not won, and lotelic "LOTE0002" becomes lot "0002".
    struct Final
    {
        int numlic;
        int codif;
        int itemp;
        int item;
        QVariant lotelic = QVariant();
        const char* vaunf = "11.9";
        const char* vatof = "1190";
        const char* subem = "1";
        int sessao = 1;
    };
    // A proposal of the last session and its final result.
    void final(const Final& f)
    {
        insert("CADPRO_PROPOSTA", {{"NUMLIC", f.numlic},
                                   {"SESSAO", f.sessao},
                                   {"CODIF", f.codif},
                                   {"ITEMP", f.itemp},
                                   {"ITEM", f.item},
                                   {"LOTELIC", f.lotelic}});
        insert("CADPRO_FINAL", {{"NUMLIC", f.numlic},
                                {"CODIF", f.codif},
                                {"ITEMP", f.itemp},
                                {"ULT_SESSAO", f.sessao},
                                {"SUBEM", QString::fromLatin1(f.subem)},
                                {"VAUNF", QString::fromLatin1(f.vaunf)},
                                {"VATOF", QString::fromLatin1(f.vatof)}});
    }
    // A process with one item won by one supplier.
    void simpleProcess(const Process& p, int codif = 501)
    {
        process(p);
        // Item 1 with proposal item 1 and grouped item 1, so every item-numbering rule gives
        // "0001".
        item({p.numlic, 1, 1, 1});
        final({p.numlic, codif, 1, 1});
    }
    // A null dtpub is allowed; ABL writes the earliest dated publication.
    void publication(int numlic, int codpubl, const QVariant& dtpub, const char* tipo = "DIÁRIO OFICIAL DO ESTADO")
    {
        insert("PUBLICLIC", {{"NUMLIC", numlic},
                             {"CODPUBL", codpubl},
                             {"DTPUB", dtpub},
                             {"TIPOPUBL", QString::fromUtf8(tipo)}});
    }
    // tipo is the TCE certificate type; a null fim is written as blanks.
    void certificate(int codif, const char* tipo, const char* numero, QDate emissao, QDate fim)
    {
        insert("DESFORCRC", {{"CODIF", codif},
                             {"TIPOCERT_TCE", QString::fromLatin1(tipo)},
                             {"DOCNUMCRC", QString::fromLatin1(numero)},
                             {"DATAEMICRC", emissao},
                             {"DATAFIM", fim}});
    }

    // A quotation of the process for its item 1, won by the supplier.
    void quotation(int numlic, const char* numorc, int codif = 501, const char* qtd = "100",
                   const char* vlrganhou = "11.9")
    {
        // The quotation is dated 3 May, written as "03052016" in ABL record 11.
        insert("CADORC", {{"NUMORC", QString::fromLatin1(numorc)}, {"NUMLIC", numlic}, {"DTORC", QDate(2016, 5, 3)}});
        insert("ICADORC", {{"NUMORC", QString::fromLatin1(numorc)},
                           {"ITEM", 1},
                           {"QTD", QString::fromLatin1(qtd)},
                           {"VALOR", QStringLiteral("1190")}});
        insert("VCADORC", {{"NUMORC", QString::fromLatin1(numorc)},
                           {"ITEM", 1},
                           {"CODIF", codif},
                           {"GANHOU", codif},
                           {"VLRGANHOU", QString::fromLatin1(vlrganhou)}});
    }
    // Product MED01 and supplier 501, a company (CODTIP 1) whose CNPJ "12.345.678/0001-90" is
    // written as "12345678000190".
    void dipirona()
    {
        product("MED01", "DIPIRONA 500MG");
        supplier(501, "DROGARIA CENTRAL LTDA", 1, "12.345.678/0001-90");
    }

    // Six-digit zero-padded sequence: 7 gives "000007".
    static QString seq(int n) { return QStringLiteral("%1").arg(n, 6, 10, QChar(u'0')); }
    // A log row as the engine writes it: kind, file name with the "0616.TXT" suffix, field, line,
    // description and path, separated by '|'. The field comes before the line.
    static QString error(const char* file, int line, const char* field, const QString& description,
                         const QString& path)
    {
        return QStringLiteral("ERRO|") + QString::fromLatin1(file) + QStringLiteral("0616.TXT|") +
               QString::fromUtf8(field) + u'|' + QString::number(line) + u'|' + description + u'|' + path;
    }
    QByteArray bytesOf(const char* code) { return file(monthlyName(code)); }
    // Number of statements run on the connection, for tests that compare runs.
    qint64 executions() { return m_dm->Conexao.connection().executionCount(); }
};

} // namespace gentest
