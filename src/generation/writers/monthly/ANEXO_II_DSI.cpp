/*
 * Writes the month's waiver and non-requirement file. It first gathers lookups that serve the
 * whole file: the item-grouping choice, the month parameters, the entity address, the first
 * publications, the supplier certificates and a map of reasons per process. It then opens the
 * responsible, price, allocation and supplier queries, each wrapped in a RowGroups keyed by
 * NUMLIC. Walking the processes, it writes record 10 for each one, and then, for that process's
 * NUMLIC, seeks each group and writes as many records 11, 12, 13 and 14 or 15 as the count the
 * seek returns. Each inner loop steps its own data set with next().
 */
#include "app/Funcoes.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/ProcurementFiles.h"
#include "generation/writers/Writers.h"

// The waivers and non-requirements homologated in the month (DSI + MesAno):
// each process (10) followed by the persons responsible (11), the price
// research (12), the budget allocations (13) and, per supplier and item, the
// contracted supplier (14) or, for a public call, the accredited party (15).
// The process is identified by its modality number and the year of its
// process number.
namespace generation::writers {

namespace {

using namespace generation::layout;
namespace lic = generation::procurement;

// The process key of every record: organ, unit, modality number, year, kind.
#define QV_DSI_CHAVE                                                                                                   \
    digits("CodOrgao", 2), digits("CodUnidade", 2), digits("nroProcesso", 4), digits("anoExercicioProcesso", 4),       \
        digits("tipoProcesso", 1)
// The regularity certificates for INSS, FGTS and CNDT (number, issue date and validity date) are
// shared by records 14 and 15, in that order.
#define QV_DSI_CERTIDOES                                                                                               \
    digits("nroCertidaoRegulINSS", 15), date("dtEmissaoCertidaoRegulINSS"), date("dtValidadeCertidaoRegulINSS"),      \
        digits("nroCertidaoRegulFGTS", 15), date("dtEmissaoCertidaoRegulFGTS"), date("dtValidadeCertidaoRegulFGTS"),  \
        digits("nroCNDT", 15), date("dtEmissaoCNDT"), date("dtValidadeCNDT")

// Every record of the file is 1038 wide. Record 10 carries the process key, opening date, nature,
// object, justification, reason and the ratification publication.
constexpr auto kRegistro10 = recordLayout(
    1038, "10 – Detalhamento da Dispensa ou da Inexigibilidade",
    {fixed("10"), QV_DSI_CHAVE, date("dtAbertura"), digits("naturezaObjeto", 1), text("objeto", 250),
     text("Justificativa", 250), text("Razao", 250), date("dtPublicacaoTermoRatificacao"),
     text("veiculoPublicacao", 250)});

// After the key comes a fixed "1", then the responsible's CPF and name, then the entity address
// fields, which the writer fills from the entity and not from the person. Blanks pad the record to
// the full width.
constexpr auto kRegistro11 = recordLayout(
    1038, "11 - Detalhamento dos Responsáveis pela dispensa ou inexigibilidade",
    {fixed("11"), QV_DSI_CHAVE, fixed("1"), digits("nroCPFResponsavel", 11), text("nomeResp", 100),
     text("logradouro", 50), text("setor", 20), text("cidade", 20), text("uf", 2), text("cep", 8),
     digits("telefone", 10), text("email", 80), blanks(715)});

constexpr std::string_view kDescricao12 = "12 - Detalhamento da Pesquisa de Preços / Orçamentos em planilha / "
                                          "Referência de preços do credenciamento / chamada pública";

// One record per lot and item of the process, with the item description and the quoted unit price.
constexpr auto kRegistro12 =
    recordLayout(1038, kDescricao12,
                 {fixed("12"), QV_DSI_CHAVE, digits("nroLote", 4), digits("nroItem", 4), text("dscItem", 250),
                  amount("vlCotPrecosUnitario", 13), blanks(746)});

// The allocations are written under the description of record 12.
constexpr auto kRegistro13 = recordLayout(
    1038, kDescricao12,
    {fixed("13"), QV_DSI_CHAVE, digits("codFuncao", 2), digits("codSubfuncao", 3), digits("codPrograma", 3),
     digits("naturezaAcao", 1), digits("nroProjAtiv", 3), text("elementoDespesa", 6), text("subElemento", 2),
     text("codFonteRecurso", 6), amount("valorRecurso", 13), blanks(978)});

// Carries the contracted supplier's document, item, registration and certificates, then quantity
// and value. Record 15 has the same shape without the last two.
constexpr auto kRegistro14 = recordLayout(
    1038, "14 – Detalhamento do Fornecedor contratado por dispensa ou inexigibilidade",
    {fixed("14"), QV_DSI_CHAVE, digits("tipoDocumento", 1), digits("nroDocumento", 14), digits("nroLote", 4),
     digits("nroItem", 4), text("nomeRazaoSocial", 100), text("nroInscricaoEstadual", 15),
     text("ufInscricaoEstadual", 2), QV_DSI_CERTIDOES, amount("quantidade", 13), amount("valorItem", 13),
     blanks(758)});

// The accreditation date has no source in the accounting database: blanks.
constexpr auto kRegistro15 = recordLayout(
    1038,
    "15 – Detalhamento do Credenciado Preencher este detalhamento somente para processos de inexigibilidad e por "
    "credenciamento / chamada pública ou dispensa por chamada pública",
    {fixed("15"), QV_DSI_CHAVE, digits("tipoDocumento", 1), digits("nroDocumento", 14), blanks(8),
     digits("nroLote", 4), digits("nroItem", 4), text("nomeRazaoSocial", 100), text("nroInscricaoEstadual", 15),
     text("ufInscricaoEstadual", 2), QV_DSI_CERTIDOES, blanks(776)});

#undef QV_DSI_CHAVE
#undef QV_DSI_CERTIDOES

// A waiver or non-requirement process of the month.
#define QV_DSI_MODALIDADES "D.LICIT IN (:INEXIGIBILIDADE, :DISPENSA, :OBRADISPENSA) "

// Each process once, by modality number and year.
constexpr WriterQuery kProcessos{
    "processos",
    "SELECT DISTINCT D.NUMPRO, SUBSTRING(C.PROCLIC FROM 8 FOR 2) AS ANOPROC, D.NUMLIC, C.PROCLIC, D.LICIT, D.DATAE, "
    "D.ESPECIETCE, D.DISCR, D.DETALHE " QV_LIC_FINAIS "WHERE F.SUBEM = '1' AND " QV_DSI_MODALIDADES "AND " QV_LIC_DO_MES
    "ORDER BY 1, 2, 3"};

// The observations of the winning suppliers, by supplier: the first gives the
// reason for the choice.
constexpr WriterQuery kRazoes{"razoes",
                              "SELECT B.NUMLIC, B.CODIF, B.OBS FROM PROLIC B "
                              "WHERE B.NUMLIC IN (" QV_LIC_PROCESSOS_DO_MES ") "
                              "AND B.CODIF IN (SELECT Z.CODIF FROM CADPRO_FINAL Z WHERE Z.NUMLIC = B.NUMLIC "
                              "AND Z.SUBEM = '1') AND TRIM(COALESCE(B.OBS, '')) <> '' "
                              "ORDER BY B.NUMLIC, B.CODIF"};

// Lists every member of each commission linked to a process of the month. Rows are ordered by
// process first, so the NUMLIC grouping can find them as one block.
constexpr WriterQuery kResponsaveis{"responsaveis",
                                    "SELECT K.NUMLIC, B.CPF, B.NOME FROM LICITCOMISS K "
                                    "JOIN COMISSAO M ON M.CODCOMISS = K.CODCOMISS "
                                    "JOIN MEMBROS B ON B.CODCOMISS = M.CODCOMISS "
                                    "WHERE K.NUMLIC IN (" QV_LIC_PROCESSOS_DO_MES ") "
                                    "ORDER BY K.NUMLIC, K.CODCOMISS, B.NOME, B.CPF"};

// ITEM is the item column of FazAgrupamentoItens.
#define QV_DSI_PRECOS(ITEM)                                                                                            \
    "SELECT DISTINCT F.NUMLIC, P.LOTELIC, " ITEM " AS NROITEM, E.DISC1, L.VAMED1 " QV_LIC_FINAIS                       \
    "JOIN DESFOR R ON R.CODIF = F.CODIF "                                                                              \
    "LEFT JOIN CADEST E ON E.CADPRO = L.CADPRO "                                                                       \
    "WHERE F.SUBEM = '1' AND " QV_DSI_MODALIDADES "AND " QV_LIC_DO_MES "ORDER BY 1, 2, 3, 4, 5"
// The item number comes from L.ITEM_AG when items are grouped, and from F.ITEMP otherwise. The two
// variants differ only in that column.
constexpr WriterQuery kPrecosAgrupados{"precos", QV_DSI_PRECOS("L.ITEM_AG")};
constexpr WriterQuery kPrecos{"precos", QV_DSI_PRECOS("F.ITEMP")};
#undef QV_DSI_PRECOS

// Each process's budget allocations come from its budget request items. DISTINCT together with the
// full ORDER BY collapses repeated join rows.
#define QV_DSI_DOTACOES(ITEM)                                                                                          \
    "SELECT DISTINCT F.NUMLIC, P.LOTELIC, " ITEM " AS NROITEM, E.DISC1, Y.VALOR, S.FUNCAO, S.SUBFUNCAO, S.PROGRAMA, "  \
    "S.PROJATIV, S.CATEGORIA, S.GRUPO, S.MODALIDADE, S.ELEMENTO, S.DESDOBRO, S.FONGRUPO, S.FONCODIGO, S.VINGRUPO "     \
    QV_LIC_FINAIS                                                                                                      \
    "JOIN CADORC O ON O.NUMLIC = F.NUMLIC "                                                                            \
    "JOIN ICADORC I ON I.NUMORC = O.NUMORC AND I.ITEM = P.ITEMP "                                                      \
    "JOIN ICADORC_FIC Y ON Y.NUMORC = O.NUMORC AND Y.ITEM = P.ITEMP "                                                  \
    "JOIN DESDIS S ON S.FICHA = Y.FICHA "                                                                              \
    "LEFT JOIN CADEST E ON E.CADPRO = L.CADPRO "                                                                       \
    "WHERE F.SUBEM = '1' AND " QV_DSI_MODALIDADES "AND " QV_LIC_DO_MES                                                 \
    "ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17"
// The grouped and ungrouped allocation queries differ only in the item column.
constexpr WriterQuery kDotacoesAgrupadas{"dotacoes", QV_DSI_DOTACOES("L.ITEM_AG")};
constexpr WriterQuery kDotacoes{"dotacoes", QV_DSI_DOTACOES("F.ITEMP")};
#undef QV_DSI_DOTACOES

// Quantities are summed per process, lot, item, supplier and value, so one row is one supplier of
// one item. CHAMADAPUB then decides between record 14 and record 15.
#define QV_DSI_FORNECEDORES(ITEM)                                                                                      \
    "SELECT F.NUMLIC, P.LOTELIC, " ITEM " AS NROITEM, R.CODTIP, R.INSMF, R.CODIF, R.NOME, R.INEST, R.UF, F.VATOF, "    \
    "D.CHAMADAPUB, SUM(L.QUAN1) AS QUAN1 " QV_LIC_FINAIS                                                               \
    "JOIN DESFOR R ON R.CODIF = F.CODIF "                                                                              \
    "WHERE F.SUBEM = '1' AND " QV_DSI_MODALIDADES "AND " QV_LIC_DO_MES                                                 \
    "GROUP BY F.NUMLIC, P.LOTELIC, " ITEM ", R.CODTIP, R.INSMF, R.CODIF, R.NOME, R.INEST, R.UF, F.VATOF, "             \
    "D.CHAMADAPUB "                                                                                                    \
    "ORDER BY F.NUMLIC, P.LOTELIC, " ITEM ", R.CODTIP, R.INSMF, R.CODIF, F.VATOF"
// The grouped and ungrouped supplier queries differ only in the item column.
constexpr WriterQuery kFornecedoresAgrupados{"fornecedores", QV_DSI_FORNECEDORES("L.ITEM_AG")};
constexpr WriterQuery kFornecedores{"fornecedores", QV_DSI_FORNECEDORES("F.ITEMP")};
#undef QV_DSI_FORNECEDORES
#undef QV_DSI_MODALIDADES

// Maps the trimmed modality text to the process kind: "INEXIGIBILIDADE" gives "2", "DISPENSA" or
// "OBRA DISPENSA" gives "1", and anything else gives "0". For example, " DISPENSA " trims to
// "DISPENSA" and gives "1".
QString tipoProcesso(const QString& licit)
{
    const QString t = licit.trimmed();
    if (t == u"INEXIGIBILIDADE")
        return QStringLiteral("2");
    if (t == u"DISPENSA" || t == u"OBRA DISPENSA")
        return QStringLiteral("1");
    return QStringLiteral("0");
}

class DsiWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        if (!run.options.gerarLicitacao) {
            ctx.beginRecordType(kRegistro10);
            return;
        }
        // The grouping choice selects the query variant for prices, allocations and suppliers. All
        // three must agree so that item numbers match across records 12 to 14.
        const bool agrupados = lic::FazAgrupamentoItens(ctx);
        SqlParams params = lic::monthParams(run);
        const lic::EntityAddress e = lic::enderecoEntidade(ctx);
        const QHash<QString, lic::Publication> publicacoes = lic::firstPublications(ctx);
        const lic::Certificates certidoes(ctx);

        // Keeps the first non-blank observation of each process. Rows come ordered by NUMLIC and
        // then CODIF, so a process with suppliers 5 and 9 keeps the observation of supplier 5;
        // later rows are skipped by the contains check.
        QHash<QString, QString> razoes;
        for (platform::ClientDataSet& r = ctx.open(kRazoes, params); !r.eof(); r.next()) {
            const QString numlic = r.fieldByName(QStringLiteral("NUMLIC")).asString();
            if (!razoes.contains(numlic))
                razoes.insert(numlic, r.fieldByName(QStringLiteral("OBS")).asString().trimmed());
        }
        // The responsible query is opened with the month parameters only. The modality names are
        // appended after it, for the queries that filter on them.
        platform::ClientDataSet& responsaveis = ctx.open(kResponsaveis, params);
        lic::RowGroups responsaveisPorProcesso(responsaveis, QStringLiteral("NUMLIC"));

        // The OBRADISPENSA placeholder is bound to "OBRA DISPENSA", with a space, which is the
        // same text tipoProcesso recognises.
        params.push_back({QStringLiteral("INEXIGIBILIDADE"), QStringLiteral("INEXIGIBILIDADE")});
        params.push_back({QStringLiteral("DISPENSA"), QStringLiteral("DISPENSA")});
        params.push_back({QStringLiteral("OBRADISPENSA"), QStringLiteral("OBRA DISPENSA")});
        platform::ClientDataSet& precos = ctx.open(agrupados ? kPrecosAgrupados : kPrecos, params);
        lic::RowGroups precosPorProcesso(precos, QStringLiteral("NUMLIC"));
        platform::ClientDataSet& dotacoes = ctx.open(agrupados ? kDotacoesAgrupadas : kDotacoes, params);
        lic::RowGroups dotacoesPorProcesso(dotacoes, QStringLiteral("NUMLIC"));
        platform::ClientDataSet& fornecedores = ctx.open(agrupados ? kFornecedoresAgrupados : kFornecedores, params);
        lic::RowGroups fornecedoresPorProcesso(fornecedores, QStringLiteral("NUMLIC"));

        // The process data set is opened last, under record 10, after all the lookups it depends
        // on.
        platform::ClientDataSet& rows = ctx.open(kRegistro10, kProcessos, params);
        // Returns a column lookup bound by reference to a given data set. Each call resolves the
        // field by name on that data set's current row.
        const auto field = [](platform::ClientDataSet& ds) {
            return [&ds](const char* name) -> const platform::Field& {
                return ds.fieldByName(QString::fromLatin1(name));
            };
        };
        const auto col = field(rows);
        const auto mcol = field(responsaveis);
        const auto pcol = field(precos);
        const auto dcol = field(dotacoes);
        const auto fcol = field(fornecedores);
        lic::ProcessKeys keys;
        while (!rows.eof()) {
            const QString numlic = col("NUMLIC").asString();
            const QString nroProcesso = col("NUMPRO").asString();
            // The year is taken from the process number through ProcessKeys, not from the ANOPROC
            // column of the query.
            const QString ano = keys.of(ctx, col("PROCLIC").asString().trimmed(), numlic).exercicioLicitacao;
            const QString tipo = tipoProcesso(col("LICIT").asString());

            // A process with no publication gets a default Publication. Its invalid date raises
            // the error, but record 10 is still written with the blank date.
            const lic::Publication publicacao = publicacoes.value(numlic);
            if (!publicacao.DtPub.isValid())
                ctx.error(QStringLiteral("dtPublicacaoTermoRatificacao"),
                          QStringLiteral("Modalidade: ") + nroProcesso +
                              QStringLiteral(" - Data de Publicação do Termo de Ratificação da Dispensa/Inexigibilidade "
                                             "no D.O em branco"),
                          QStringLiteral("Completar Modalidade: ") + nroProcesso +
                              QStringLiteral(" em Contas > Licitações > Fases da Licitação > Publicações "));
            // An empty ESPECIETCE is written as nature "2".
            const QString especie = col("ESPECIETCE").asString().trimmed();
            // Texts are cut to 250 characters before trimming, which matches the width of the text
            // fields. A process with no reason writes an empty text.
            ctx.write(kRegistro10, {run.organ, run.unit, nroProcesso, ano, tipo, col("DATAE"),
                                    especie.isEmpty() ? QStringLiteral("2") : especie,
                                    col("DISCR").asString().left(250).trimmed(),
                                    col("DETALHE").asString().left(250).trimmed(), razoes.value(numlic).left(250),
                                    publicacao.DtPub, publicacao.TipoPubl});

            // Record type 11 is begun even when the process has no responsibles.
            ctx.beginRecordType(kRegistro11);
            // Each commission member is written with the entity's address, phone and e-mail, with
            // non-digits stripped from the CPF and the phone.
            for (int i = 0, n = responsaveisPorProcesso.seek(numlic); i < n; ++i, responsaveis.next())
                ctx.write(kRegistro11, {run.organ, run.unit, nroProcesso, ano, tipo,
                                        app::OnlyDigit(mcol("CPF").asString()), mcol("NOME").asString().trimmed(),
                                        e.Endereco, e.Bairro, e.Nome, e.uf, e.cep, app::OnlyDigit(e.fone),
                                        e.contato});

            // Record type 12 is begun here. Record 13 is written under it without a type of its
            // own, as its layout shares the same description.
            ctx.beginRecordType(kRegistro12);
            for (int i = 0, n = precosPorProcesso.seek(numlic); i < n; ++i, precos.next())
                ctx.write(kRegistro12, {run.organ, run.unit, nroProcesso, ano, tipo,
                                        lic::nroLote(pcol("LOTELIC").asString()), pcol("NROITEM").asString(),
                                        pcol("DISC1").asString().trimmed(), pcol("VAMED1")});

            // PROGRAMA drops its first character. The first character of PROJATIV is the action
            // nature and the next three are the project number, so "2001" gives "2" and "001". The
            // expense element joins category, group, modality and element, and the source joins
            // group, code and link.
            for (int i = 0, n = dotacoesPorProcesso.seek(numlic); i < n; ++i, dotacoes.next()) {
                const auto t = [&](const char* name) { return dcol(name).asString().trimmed(); };
                ctx.write(kRegistro13, {run.organ, run.unit, nroProcesso, ano, tipo, t("FUNCAO"), t("SUBFUNCAO"),
                                        t("PROGRAMA").mid(1, 3), t("PROJATIV").left(1), t("PROJATIV").mid(1, 3),
                                        t("CATEGORIA") + t("GRUPO") + t("MODALIDADE") + t("ELEMENTO"), t("DESDOBRO"),
                                        t("FONGRUPO") + t("FONCODIGO") + t("VINGRUPO"), dcol("VALOR")});
            }

            for (int i = 0, n = fornecedoresPorProcesso.seek(numlic); i < n; ++i, fornecedores.next()) {
                const QString codif = fcol("CODIF").asString();
                // A null CODTIP is passed as an empty QVariant rather than an empty string, so the
                // document type and number helpers receive the null case.
                const QVariant codtip =
                    fcol("CODTIP").isNull() ? QVariant() : QVariant(fcol("CODTIP").asString());
                // Certificate kinds "01", "02" and "03" fill the INSS, FGTS and CNDT slots of the
                // layout, in that order.
                const lic::Certificate inss = certidoes.of(codif, "01");
                const lic::Certificate fgts = certidoes.of(codif, "02");
                const lic::Certificate cndt = certidoes.of(codif, "03");
                const QString tipoDoc = lic::tipoDocumento(codtip);
                const QString documento = lic::nroDocumento(codtip, fcol("INSMF").asString(), codif);
                const QString lote = lic::nroLote(fcol("LOTELIC").asString());
                const QString item = fcol("NROITEM").asString();
                const QString nome = fcol("NOME").asString().trimmed();
                const QString inest = fcol("INEST").asString().trimmed();
                const QString uf = fcol("UF").asString().trimmed();
                // A public-call supplier row ("S") becomes record 15, which has no quantity or
                // value. Any other value becomes record 14. The record type is begun per row
                // because the two can alternate within one process.
                if (fcol("CHAMADAPUB").asString().trimmed() == u"S") {
                    ctx.beginRecordType(kRegistro15);
                    ctx.write(kRegistro15, {run.organ, run.unit, nroProcesso, ano, tipo, tipoDoc, documento, lote,
                                            item, nome, inest, uf, inss.DocNumCrc, inss.DataEmiCrc, inss.DataFim,
                                            fgts.DocNumCrc, fgts.DataEmiCrc, fgts.DataFim, cndt.DocNumCrc,
                                            cndt.DataEmiCrc, cndt.DataFim});
                } else {
                    ctx.beginRecordType(kRegistro14);
                    ctx.write(kRegistro14, {run.organ, run.unit, nroProcesso, ano, tipo, tipoDoc, documento, lote,
                                            item, nome, inest, uf, inss.DocNumCrc, inss.DataEmiCrc, inss.DataFim,
                                            fgts.DocNumCrc, fgts.DataEmiCrc, fgts.DataFim, cndt.DocNumCrc,
                                            cndt.DataEmiCrc, cndt.DataFim, fcol("QUAN1"), fcol("VATOF")});
                }
            }
            // Record type 10 is begun again before advancing, so the next process's record 10 is
            // not written under the last detail type.
            ctx.beginRecordType(kRegistro10);
            ctx.next(rows);
        }
    }
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_DSI()
{
    return std::make_unique<DsiWriter>();
}

} // namespace generation::writers
