#include "demo/DemoAnexosPrestacao.h"

#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DbDataProvider.h"
#include "statements/MontaDadosAnexos.h"

#include <QDate>
#include <QString>

namespace demo {

namespace {

// The annexes' rows keep numbers of their own, far from the other parts'.
constexpr int kPrefeitura = 1;
constexpr int kFundo = 3;
constexpr int kFornecedor = 8101; // DESFOR: the annexes' creditors from here

QVariant d(int mes, int dia)
{
    return QDate(2016, mes, dia);
}

QVariant txt(const char* s)
{
    return s ? QVariant(QString::fromUtf8(s)) : QVariant();
}

void creditors(platform::db::Connection& c)
{
    const char* const nomes[] = {"JOSÉ RIBEIRO DA SILVA", "MARTA SOUZA LIMA", "ASSOCIAÇÃO AMIGOS DA SAÚDE",
                                 "SECRETARIA DE ESTADO DA SAÚDE", "INSTITUTO DE PREVIDÊNCIA MUNICIPAL"};
    int codif = kFornecedor;
    for (const char* n : nomes)
        c.execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (?, ?)"), {codif++, txt(n)});
}

// A commitment with its settlement and what was paid of it on the same day.
void commitment(platform::db::Connection& c, int pkemp, int ficha, const QVariant& data, const char* tpem,
                const char* valor, const char* pago, int codif, const char* catec, const char* produ)
{
    c.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, CATEC, PRODU) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {pkemp, ficha, pkemp % 10000, data, txt(tpem), txt(valor), codif, txt(catec), txt(produ)});
    c.execute(QStringLiteral("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, 1, ?, ?)"),
              {pkemp, data, txt(valor)});
    c.execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (?, 1, ?, ?, ?)"),
              {pkemp, txt(valor), txt(pago), QString::fromLatin1(pago) == u"0" ? QVariant() : data});
}

void sheet(platform::db::Connection& c, int ficha, int empresa, const char* funcao, const char* tipo,
           const char* extra, const char* balco, const char* balcoTce, const QVariant& fichaExtra = {})
{
    c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, TIPO, EXTRA, BALCO, BALCO_TCE, FICHA_EXTRA, "
                             "FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '1', '00', "
                             "'100', '000')"),
              {ficha, empresa, txt(funcao), txt(tipo), txt(extra), txt(balco), txt(balcoTce), fichaExtra});
}

void transfersAndExtraBudget(platform::db::Connection& c)
{
    for (const auto& [balco, titulo] :
         {std::pair{"32370201", "REPASSE FINANCEIRO RECEBIDO - FUNDO MUNICIPAL DE SAÚDE"},
          std::pair{"323101", "INSS RETIDO DE SERVIDORES"}, std::pair{"323102", "CONTRIBUIÇÃO AO RPPS RETIDA"}})
        c.execute(QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO) VALUES (?, ?)"), {txt(balco), txt(titulo)});
    // The prefecture's transfer to the fund, received on the fund's '3237' sheet.
    c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (8101, ?, 'S', '32370201')"),
              {kFundo});
    c.execute(QStringLiteral("INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, DTLAN, "
                             "VALOR) VALUES (8101, ?, ?, ?, 240000.00)"),
              {kPrefeitura, kFundo, d(6, 10)});
    c.execute(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTO, TRANSFENTIDADE) VALUES "
                             "(81001, 8101, ?, 240000.00, ?, 8101)"),
              {d(6, 10), txt("LEI MUNICIPAL 1.234/2015 - APLICAÇÃO MÍNIMA EM SAÚDE")});

    // Withholdings retained on the payroll (revenue entries of the sheets that
    // post to the extra-budget sheets) and paid to the schemes.
    const struct
    {
        int extra;
        int empresa;
        const char* balco;
        const char* descricao;
        int receita;
        int despesa;
        const char* maio;
        const char* junho;
        const char* pago;
    } extras[] = {
        {8101, kPrefeitura, "323101", "INSS RETIDO DE SERVIDORES", 8111, 8121, "18450.30", "18672.10", "18450.30"},
        {8102, kPrefeitura, "323102", "CONTRIBUIÇÃO AO RPPS RETIDA", 8112, 8122, "42100.00", "42980.55", "42100.00"},
        {8103, kFundo, "323101", "INSS RETIDO DE SERVIDORES", 8113, 8123, "6120.45", "6244.80", "6120.45"},
    };
    int nlanc = 81010;
    int pkemp = 81010;
    for (const auto& x : extras) {
        c.execute(QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO, VINGRUPO, VINCODIGO) VALUES "
                                 "(?, ?, ?, ?, '100', '000')"),
                  {x.extra, x.empresa, txt(x.balco), txt(x.descricao)});
        c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (?, ?, 'S', ?)"),
                  {x.receita, x.empresa, x.extra});
        for (const auto& [data, valor] : {std::pair{d(5, 31), x.maio}, std::pair{d(6, 30), x.junho}})
            c.execute(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTO) VALUES (?, ?, ?, ?, ?)"),
                      {++nlanc, x.receita, data, txt(valor), txt("RETENÇÃO DA FOLHA DE PAGAMENTO")});
        sheet(c, x.despesa, x.empresa, nullptr, nullptr, "S", x.balco, nullptr, x.extra);
        commitment(c, ++pkemp, x.despesa, d(6, 20), "OR", x.pago, x.pago, kFornecedor + 4, nullptr,
                   "RECOLHIMENTO DAS RETENÇÕES DE MAIO");
    }
}

void advancesAndAllowances(platform::db::Connection& c)
{
    sheet(c, 8131, kPrefeitura, "04", nullptr, "N", nullptr, nullptr);
    sheet(c, 8132, kFundo, "10", "SD", "N", nullptr, nullptr);
    // An advance to a servant for small expenses, paid in June.
    commitment(c, 81101, 8131, d(6, 3), "AD", "1500.00", "1500.00", kFornecedor, "3.3.90.30",
               "ADIANTAMENTO PARA DESPESAS DE PRONTO PAGAMENTO");
    c.execute(QStringLiteral("INSERT INTO DESPESAD (PKEMP, TIPO) VALUES (81101, 'M')"));
    // Travel allowances of both entities.
    commitment(c, 81102, 8131, d(6, 8), "OR", "870.00", "870.00", kFornecedor, "3.3.90.14",
               "DIÁRIAS - REUNIÃO NO TRIBUNAL DE CONTAS");
    commitment(c, 81103, 8132, d(6, 15), "OR", "435.00", "435.00", kFornecedor + 1, "3.3.90.14",
               "DIÁRIAS - CAPACITAÇÃO EM VIGILÂNCIA SANITÁRIA");
    c.execute(QStringLiteral("INSERT INTO TCMYB_DIARIA (ID, PKEMP, NOME, VLR_TOTAL, CIDADE, UF, MOTIVO, QTD, DT_SAIDA, "
                             "DT_CHEGADA) VALUES (8101, 81102, ?, 870.00, 'CAPITAL', 'QV', ?, 2, ?, ?)"),
              {txt("JOSÉ RIBEIRO DA SILVA"), txt("Reunião técnica sobre a prestação de contas mensal no Tribunal"),
               d(6, 9), d(6, 10)});
    c.execute(QStringLiteral("INSERT INTO TCMYB_DIARIA (ID, PKEMP, NOME, VLR_TOTAL, CIDADE, UF, MOTIVO, QTD, DT_SAIDA, "
                             "DT_CHEGADA) VALUES (8102, 81103, ?, 435.00, 'PORTO BELO DO NORTE', 'QV', ?, 1.5, ?, ?)"),
              {txt("MARTA SOUZA LIMA"), txt("Curso de capacitação em vigilância sanitária"), d(6, 16), d(6, 17)});
}

void agreements(platform::db::Connection& c)
{
    c.execute(QStringLiteral("INSERT INTO CADCONV (CONVENIO, EMPRESA, NOME, NUMCONV, DATA, CODIF, CODIF_CONC, ESPECIF, "
                             "VALOR, TIPOPRES) VALUES (8101, ?, 'SAÚDE', 27, ?, ?, ?, ?, 150000.00, "
                             "'MENS90 DIAS APÓS O TÉRMINO')"),
              {kFundo, d(6, 2), kFornecedor + 2, kFornecedor + 3,
               txt("Atendimento ambulatorial de média complexidade pela associação")});
    c.execute(QStringLiteral("INSERT INTO CADCONVADITAMENTO (CODIGO, CONVENIO, TERMO, DTLAN, DESCRICAO, VALOR) VALUES "
                             "(8101, 8101, '01/2016', ?, ?, 25000.00)"),
              {d(6, 28), txt("Acréscimo de 25 atendimentos mensais")});
    commitment(c, 81201, 8132, d(6, 5), "OR", "50000.00", "50000.00", kFornecedor + 2, "3.3.50.41",
               "PRIMEIRA PARCELA DO CONVÊNIO 27/2016");
    c.execute(QStringLiteral("UPDATE DESPES SET CONVENIO = 8101 WHERE PKEMP = 81201"));
    c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (8131, ?, 'N')"), {kFundo});
    c.execute(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTO, CONVENIO) VALUES "
                             "(81201, 8131, ?, 75000.00, ?, 8101)"),
              {d(6, 12), txt("CONTRAPARTIDA ESTADUAL DO CONVÊNIO 27/2016")});
    // The contracts' amendments of June say what they change.
    c.execute(QStringLiteral("UPDATE CONTRATOSADITAMENTO SET DESCRICAO = TIPOHIST WHERE DESCRICAO IS NULL"));
}

void assets(platform::db::Connection& c)
{
    c.execute(QStringLiteral("INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES, CODLO_DES, NOME_DES) VALUES "
                             "(8101, ?, '02.01', 'SECRETARIA DE ADMINISTRAÇÃO')"),
              {kPrefeitura});
    c.execute(QStringLiteral("INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES, CODLO_DES, NOME_DES) VALUES "
                             "(8102, ?, '03.01', 'UNIDADE BÁSICA DE SAÚDE')"),
              {kFundo});
    c.execute(QStringLiteral("INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET, CODLO, NOME_SET) VALUES "
                             "(8101, 8101, NULL, 'PATRIMÔNIO')"));
    c.execute(QStringLiteral("INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET, CODLO, NOME_SET) VALUES "
                             "(8102, 8102, '03.01.02', 'CONSULTÓRIOS')"));
    const struct
    {
        int codigo;
        int setor;
        const char* chapa;
        const char* descricao;
        const char* origem;
        QVariant empenho;
        const char* licitacao;
        const char* valor;
    } bens[] = {
        {8101, 8101, "004512", "MICROCOMPUTADOR COM MONITOR DE 21 POLEGADAS", "C", 81301, "00012/2016", "3890.00"},
        {8102, 8102, "004513", "CADEIRA ODONTOLÓGICA COMPLETA", "D", QVariant(), nullptr, "12500.00"},
        {8103, 8101, "004514", "ARMÁRIO DE AÇO DE DUAS PORTAS", "F", QVariant(), nullptr, "640.00"},
        {8104, 8102, "004515", "VEÍCULO UTILITÁRIO RECEBIDO EM PERMUTA", "P", QVariant(), nullptr, "48000.00"},
        {8105, 8102, "004516", "APARELHO DE ULTRASSOM EM COMODATO", "O", QVariant(), nullptr, "95000.00"},
    };
    int mov = 8100;
    for (const auto& b : bens) {
        c.execute(QStringLiteral("INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT, ORIG_PAT, "
                                 "CODIGO_SET_ATU_PAT, NEMPG_PAT, NUMLIC_PAT) VALUES (?, 12, ?, ?, ?, ?, ?, ?)"),
                  {b.codigo, txt(b.chapa), txt(b.descricao), txt(b.origem), b.setor, b.empenho, txt(b.licitacao)});
        c.execute(QStringLiteral("INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) "
                                 "VALUES (?, ?, 'A', ?, ?)"),
                  {++mov, b.codigo, d(6, 6 + mov % 10), txt(b.valor)});
    }
    // The donated chair's commitment of transport is kept apart.
    c.execute(QStringLiteral("INSERT INTO PT_CADPAT_EMPEN (CODIGO_PAT_PTE, NEMPG_PTE) VALUES (8102, 1302)"));
    c.execute(QStringLiteral("INSERT INTO PT_CADBAI (CODIGO_BAI, DESCRICAO_BAI) VALUES (8101, 'INSERVÍVEL')"));
    c.execute(QStringLiteral("INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT, ORIG_PAT, "
                             "CODIGO_SET_ATU_PAT) VALUES (8106, 12, '001020', 'IMPRESSORA MATRICIAL', 'C', 8101)"));
    c.execute(QStringLiteral("INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, "
                             "CODIGO_BAI_MOV) VALUES (8110, 8106, 'B', ?, 420.00, 8101)"),
              {d(6, 29)});
}

// The bank accounts of the cash books: their names at the bank and chart
// accounts (cash under '3111', savings and investments under '3114').
void bankAccounts(platform::db::Connection& c)
{
    c.execute(QStringLiteral("UPDATE DESCON SET RECUR = COALESCE(RECUR, NOME), BALCO = COALESCE(BALCO, CASE "
                             "WHEN CLASSPI = '3' THEN '31110101' "
                             "WHEN UPPER(NOME) CONTAINING 'APLICA' OR UPPER(NOME) CONTAINING 'POUPAN' THEN '31140101' "
                             "ELSE '31120101' END)"));
}

void typedAnnexes(platform::db::Connection& c)
{
    for (const int e : {kPrefeitura, kFundo}) {
        const bool fundo = e == kFundo;
        c.execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXXIV (CODIGO, ENTIDADE, MES, ANO, AL_PATRONAL, FU_PATRONAL, "
                                 "AL_SERVIDOR, FU_SERVIDOR, AL_INATIVOS, FU_INATIVOS, AL_PENSIONI, FU_PENSIONI) VALUES "
                                 "(0, ?, '06', '2016', ?, ?, 11.00, ?, 11.00, ?, 11.00, ?)"),
                  {e, fundo ? QStringLiteral("14.00") : QStringLiteral("13.50"),
                   txt("Lei Municipal 1.010/2010, art. 45"), txt("Lei Municipal 1.010/2010, art. 44"),
                   txt("Lei Municipal 1.010/2010, art. 46"), txt("Lei Municipal 1.010/2010, art. 46")});
        c.execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXXII (CODIGO, ENTIDADE, MES, ANO, VL_PROV, VL_OUTR, VL_DADM, "
                                 "VL_DAPL) VALUES (0, ?, '06', '2016', ?, ?, ?, ?)"),
                  {e, fundo ? QStringLiteral("12450.00") : QStringLiteral("186320.45"),
                   fundo ? QStringLiteral("980.00") : QStringLiteral("7420.10"),
                   fundo ? QStringLiteral("1500.00") : QStringLiteral("9870.00"), QStringLiteral("0")});
        c.execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXXIII (CODIGO, ENTIDADE, MES, ANO, VL_PREF, VL_CAMA, VL_ADMI, "
                                 "VL_INAT) VALUES (0, ?, '06', '2016', ?, 0, ?, ?)"),
                  {e, fundo ? QStringLiteral("0") : QStringLiteral("1284500.00"),
                   fundo ? QStringLiteral("186400.00") : QStringLiteral("0"),
                   fundo ? QStringLiteral("0") : QStringLiteral("12850.00")});
    }
    c.execute(QStringLiteral("INSERT INTO TCEQV_ANX_XXXI (CODIGO, ENTIDADE, MES, ANO, VALOR_SERV_PRF, VALOR_SERV_CAM, "
                             "VALOR_SERV_ADM, VALOR_PATR_PRF, VALOR_PATR_CAM, VALOR_PATR_ADM, VALOR_INAT_PEN, "
                             "VALOR_APLC_FIN, VALOR_COMP_FIN, VALOR_MULT_JUR, VALOR_OUTR_REC, VALOR_TOTAL) VALUES "
                             "(1, 1, '06', '2016', 141295.00, 9820.00, 20504.00, 173407.50, 12051.00, 26096.00, "
                             "1413.50, 8420.33, 3150.00, 0, 210.00, 396367.33)"));
    c.execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXIV (CODIGO, ENTIDADE, DATA, SEGMENTO, VIGENCIA, VALOR, "
                             "TIPOBENEFICIO, FINALIDADE, LEI) VALUES (0, 1, ?, ?, ?, 48000.00, ?, ?, '1250')"),
              {d(6, 14), txt("Indústria de confecções instalada no distrito industrial"), QDate(2020, 12, 31),
               txt("Isenção de IPTU"), txt("Geração de empregos no município")});
    c.execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXV (CODIGO, ENTIDADE, LEI, DATA, EMPRESA, VIGENCIA) VALUES "
                             "(0, 1, '1250', ?, 'CONFECÇÕES VALE VERDE LTDA', ?)"),
              {d(6, 14), QDate(2020, 12, 31)});
    c.execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXIX (CODIGO, ENTIDADE, DATA, PROCESSO, MOTIVO, RESPONSAVEL) "
                             "VALUES (0, 3, ?, '0457/2016', ?, 'COMISSÃO PORTARIA 88/2016')"),
              {d(6, 21), txt("Falta de prestação de contas de adiantamento concedido em 2015")});
    c.execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXX (CODIGO, ENTIDADE, PROCESSO, PERIODO, MOTIVO, RESPONSAVEL, CPF, "
                             "ENDRESP, CONCLUSAO, VALOR, PROCESSO_TCE, MES, ANO) VALUES (0, 1, '0311/2016', "
                             "'JANEIRO A MARÇO DE 2016', 'Extravio de bens patrimoniais', 'ANTÔNIO PEREIRA ALVES', "
                             "'529.982.247-25', 'RUA TIRADENTES, 45 - CENTRO', ?, 3890.00, '12345/2016', '06', "
                             "'2016')"),
              {txt("Dano ressarcido pelo responsável; processo encaminhado ao Tribunal para julgamento.")});
}

// Pension contributions settled in May and June on education, health, Fundeb
// and other sheets, budget and extra-budget, for the fill of VII and VIII.
void pensionContributions(platform::db::Connection& c)
{
    const struct
    {
        int ficha;
        int empresa;
        const char* funcao;
        const char* tipo;
        const char* extra;
        const char* balcoTce;
    } fichas[] = {
        {8141, kPrefeitura, "12", "EF", "N", nullptr}, {8142, kPrefeitura, "12", "FM", "N", nullptr},
        {8143, kPrefeitura, "04", nullptr, "N", nullptr}, {8144, kFundo, "10", "SD", "N", nullptr},
        {8145, kPrefeitura, nullptr, "EF", "S", nullptr}, {8146, kPrefeitura, nullptr, nullptr, "S", "218810102"},
        {8147, kFundo, nullptr, "SD", "S", nullptr},
    };
    for (const auto& f : fichas)
        sheet(c, f.ficha, f.empresa, f.funcao, f.tipo, f.extra, nullptr, f.balcoTce);
    const struct
    {
        int ficha;
        const char* classe;
        int mes;
        const char* valor;
        const char* pago;
    } parcelas[] = {
        {8141, "3.1.91.13.00", 5, "38420.10", "38420.10"}, {8141, "3.1.91.13.00", 6, "38904.55", "0"},
        {8142, "3.1.91.13.00", 6, "25100.00", "25100.00"}, {8143, "3.1.91.13.00", 6, "17650.40", "10000.00"},
        {8144, "3.1.91.13.00", 6, "9870.00", "9870.00"},   {8141, "3.1.90.13.00", 6, "4210.00", "4210.00"},
        {8143, "3.1.90.13.00", 5, "3980.00", "1980.00"},   {8143, "3.1.90.13.00", 6, "4025.70", "4025.70"},
        {8144, "3.1.90.13.00", 6, "2150.00", "0"},         {8145, "", 6, "21400.00", "20000.00"},
        {8146, "", 6, "6480.30", "6480.30"},                {8147, "", 6, "3120.00", "3120.00"},
    };
    int pkemp = 81400;
    for (const auto& p : parcelas)
        commitment(c, ++pkemp, p.ficha, d(p.mes, 25), "FO", p.valor, p.pago, kFornecedor + 4, p.classe,
                   "CONTRIBUIÇÃO PREVIDENCIÁRIA PATRONAL");

    // Filled as the entry windows' button fills them: May, then June carrying May.
    platform::db::DbDataProvider provider(c);
    platform::RecordingPrompter silencio;
    for (const char* tipo : {"VII", "VIII"}) {
        platform::ClientDataSet anexo(QStringLiteral("CdsAnexo"));
        anexo.setProvider(&provider);
        const QString tabela = QStringLiteral("TCEZN_ANX_") + QString::fromLatin1(tipo);
        anexo.setCommandText(QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" ORDER BY ENTIDADE, ANO, MES"));
        anexo.setUpdateTable(tabela, {QStringLiteral("CODIGO")});
        anexo.setOnNewRecord([](platform::ClientDataSet& ds) { ds.fieldByName(QStringLiteral("CODIGO")).setAsInteger(0); });
        for (const char* mes : {"05", "06"})
            for (const char* entidade : {"1", "3"})
                statements::preencheAnexo(QString::fromLatin1(tipo), QString::fromLatin1(entidade),
                                          QString::fromLatin1(mes), c, provider, anexo, silencio);
    }
}

} // namespace

void fillAnexosPrestacao(platform::db::Connection& c)
{
    creditors(c);
    transfersAndExtraBudget(c);
    advancesAndAllowances(c);
    agreements(c);
    assets(c);
    bankAccounts(c);
    typedAnnexes(c);
    pensionContributions(c);
}

} // namespace demo
