/*
 * Prints Annex XVII: for each contract, its bidding-process details and five lists of that
 * process. The lists are qualified bidders, classified bidders, proposals, result and contracting
 * parties. Prest_Anexo_XVII opens the contracts query and then runs each list's query once over
 * all printed processes. separaPorProcesso splits each list's rows into per-process tables inside
 * DadosXVII. layoutAnexoXVII adds one sub-report per list, and its beforePrint points the
 * sub-report at the current NUMLIC's table or at an empty one. The contracts query and the list
 * queries share the filter from condicoes, so the lists cover the processes of the printed
 * contracts.
 */
#include "statements/annexes/PrestAnexoXVII.h"

#include "app/BaseDados.h"
#include "app/RBPrint.h"
#include "app/ReportServices.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"
#include "platform/report/ClientDataSetSource.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/PrintContext.h"
#include "platform/report/SubReportElement.h"
#include "statements/LayoutHelpers.h"

namespace statements {

using platform::report::FieldRef;
using platform::report::HAlign;
using platform::report::MemoryTable;
using platform::report::PrintContext;
using platform::report::Report;
using platform::report::SubReportElement;
using namespace sqlcontratos;

namespace {

// Dialog name handed to iniciaContratos to ask for the contract and bidding ranges.
const char* const kSelecaoDialogo = "TFSelecaoLicitacao";

// The conditions on the contracts (alias A), in the statement's order.
Condicao condicoes(const ContextoImpressao& contexto, const Condicao& entidade, const FaixaContratos& faixa)
{
    // Entity first, then the contract range on A.CODIGO, then the bidding range on A.PROCLIC. Both
    // ranges can apply together. The empty prefix passed to junta suits callers that already wrote
    // WHERE.
    CondicoesContratos c;
    c.adiciona(entidade);
    if (faixa.temContratos())
        c.faixa(QStringLiteral("A.CODIGO"), QStringLiteral("CONTRATO"), faixa.contratoDe, faixa.contratoAte);
    if (faixa.temLicitacoes())
        c.faixa(QStringLiteral("A.PROCLIC"), QStringLiteral("LICITACAO"), faixa.licitacaoDe, faixa.licitacaoAte);
    // Without a range, the contracts signed in the reference month,
    // whatever the entity option.
    if (!faixa.temContratos() && !faixa.temLicitacoes())
        c.adiciona(condicaoMesAno(contexto, QStringLiteral("A.DTASSI")));
    return c.junta(QString());
}

// The printed processes, for the lists' queries.
Condicao processos(const ContextoImpressao& contexto, const Condicao& entidade, const FaixaContratos& faixa,
                   const QString& coluna)
{
    // The filter is wrapped in a subquery over CONTRATOS with alias A, so the A. columns from
    // condicoes resolve inside it. The bound values are copied so the placeholders in c.sql still
    // receive theirs. For example, coluna "L.PROCLIC" gives "L.PROCLIC IN (SELECT A.PROCLIC FROM
    // CONTRATOS A WHERE ...) ".
    const Condicao c = condicoes(contexto, entidade, faixa);
    Condicao p;
    p.sql = coluna + QStringLiteral(" IN (SELECT A.PROCLIC FROM CONTRATOS A WHERE ") + c.sql + QStringLiteral(") ");
    p.valores = c.valores;
    return p;
}

QStringList colunasLista(ListaXVII lista)
{
    // These columns back the empty table a sub-report shows when its process has no rows.
    // Habilitados, Classificados and Propostas share the CHAVE, NOME default.
    switch (lista) {
    case ListaXVII::Resultado:
        return {QStringLiteral("CHAVE"), QStringLiteral("CONCORRENTE"), QStringLiteral("CODIGO")};
    case ListaXVII::Contratantes:
        return {QStringLiteral("CHAVE"),         QStringLiteral("CODIGO"), QStringLiteral("CONTRATADO"),
                QStringLiteral("REPCONTRATANTE"), QStringLiteral("REPCONTRATADO"), QStringLiteral("VALOR"),
                QStringLiteral("PRAZO"),          QStringLiteral("PUBLICACAO")};
    default:
        return {QStringLiteral("CHAVE"), QStringLiteral("NOME")};
    }
}

QString signatario(const char* tipo)
{
    // Scalar subquery taking the first CPFCONTRATOS row by ID for contract C.CODIGO and the given
    // type, so the outer query must alias contracts as C. A null name or CPF becomes empty,
    // leaving " - " with the other part.
    return QStringLiteral("(SELECT FIRST 1 COALESCE(S.NOME, '') || ' - ' || COALESCE(S.CPF, '') FROM CPFCONTRATOS S "
                          "WHERE S.CONTRATO = C.CODIGO AND S.TIPO = '%1' ORDER BY S.ID)")
        .arg(QLatin1String(tipo));
}

} // namespace

Consulta consultaAnexoXVII(const ContextoImpressao& contexto, const Condicao& entidade, const FaixaContratos& faixa)
{
    Consulta c;
    // ORDER BY 3, 1 sorts by NUMLIC and then CODIGO, so the contracts of one process stay together
    // for the NUMLIC group.
    c << QStringLiteral("SELECT A.CODIGO AS CODIGO, A.EMPRESA AS EMPRESA, A.PROCLIC AS NUMLIC, B.NOME AS "
                        "ORGAOLICITANTE, A.NPROLI AS PROCESSOADM, A.DTPUBL AS PUBLICACAOAVISO, "
                        "COALESCE(A.MODALI, A.FLEGAL) AS MODALIDADE, A.OBJETO AS OBJETO, "
                        "CAST(A.VALCON AS NUMERIC(18,2)) AS VALORLICITACAO "
                        "FROM CONTRATOS A LEFT JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA WHERE ")
      << condicoes(contexto, entidade, faixa) << QStringLiteral(" ORDER BY 3, 1");
    return c;
}

Consulta consultaListaXVII(ListaXVII lista, const ContextoImpressao& contexto, const Condicao& entidade,
                           const FaixaContratos& faixa)
{
    Consulta c;
    switch (lista) {
    case ListaXVII::Habilitados:
        // Each list selects its process as CHAVE and sorts on it first, so separaPorProcesso
        // receives each process's rows in order.
        c << QStringLiteral("SELECT DISTINCT L.PROCLIC AS CHAVE, B.NOME AS NOME FROM PROLIC B "
                            "INNER JOIN CADLICITACAO L ON L.NUMLIC = B.NUMLIC WHERE B.STATUS = 'A' AND ")
          << processos(contexto, entidade, faixa, QStringLiteral("L.PROCLIC")) << QStringLiteral(" ORDER BY 1, 2");
        break;
    case ListaXVII::Classificados:
        c << QStringLiteral("SELECT DISTINCT L.PROCLIC AS CHAVE, B.NOME AS NOME FROM PROLIC B "
                            "INNER JOIN CADLICITACAO L ON L.NUMLIC = B.NUMLIC "
                            "INNER JOIN CADPRO P ON P.NUMLIC = B.NUMLIC AND P.CODIF = B.CODIF "
                            "WHERE P.SUBEM > 0 AND P.STATUS = 'C' AND ")
          << processos(contexto, entidade, faixa, QStringLiteral("L.PROCLIC")) << QStringLiteral(" ORDER BY 1, 2");
        break;
    case ListaXVII::Propostas:
        // One row per process and supplier name, carrying that supplier's smallest SUBEM. Within a
        // process, rows are ordered by that value and then by name.
        c << QStringLiteral("SELECT L.PROCLIC AS CHAVE, F.NOME AS NOME, MIN(P.SUBEM) AS SUBEM FROM CADPRO P "
                            "INNER JOIN CADLICITACAO L ON L.NUMLIC = P.NUMLIC "
                            "INNER JOIN DESFOR F ON F.CODIF = P.CODIF "
                            "WHERE P.STATUS <> 'N' AND P.VATO1 > 0 AND ")
          << processos(contexto, entidade, faixa, QStringLiteral("L.PROCLIC"))
          << QStringLiteral(" GROUP BY L.PROCLIC, F.NOME ORDER BY 1, 3, 2");
        break;
    case ListaXVII::Resultado:
        // Keeps the CADPRO rows with SUBEM = 1 and STATUS 'C' whose supplier is the contract's
        // own. DISTINCT drops duplicates from several matching items.
        c << QStringLiteral("SELECT DISTINCT C.PROCLIC AS CHAVE, CAST(") + concorrente(QStringLiteral("F")) +
                 QStringLiteral(" AS VARCHAR(300)) AS CONCORRENTE, C.CODIGO AS CODIGO FROM CONTRATOS C "
                                "INNER JOIN DESFOR F ON F.CODIF = C.CODIF "
                                "INNER JOIN CADLICITACAO L ON L.PROCLIC = C.PROCLIC "
                                "INNER JOIN CADPRO E ON E.NUMLIC = L.NUMLIC AND E.CODIF = C.CODIF "
                                "WHERE E.SUBEM = 1 AND E.STATUS = 'C' AND ")
          << processos(contexto, entidade, faixa, QStringLiteral("C.PROCLIC")) << QStringLiteral(" ORDER BY 1, 3");
        break;
    case ListaXVII::Contratantes:
        // One row per process and contract. VALOR sums E.VATO1 over the joined items, and
        // MAX(B.NOME) picks one contractor name because NOME is not grouped. prazo and publicacao
        // come from sqlcontratos.
        c << QStringLiteral("SELECT C.PROCLIC AS CHAVE, C.CODIGO AS CODIGO, MAX(B.NOME) AS CONTRATADO, ") +
                 signatario("E") + QStringLiteral(" AS REPCONTRATANTE, ") + signatario("F") +
                 QStringLiteral(" AS REPCONTRATADO, CAST(SUM(E.VATO1) AS NUMERIC(18,2)) AS VALOR, CAST(") +
                 prazo(QStringLiteral("C.VIGENI"), QStringLiteral("C.VIGENF")) +
                 QStringLiteral(" AS VARCHAR(30)) AS PRAZO, CAST(") +
                 publicacao(QStringLiteral("C.VEICPUB"), QStringLiteral("C.DTPUBL")) +
                 QStringLiteral(" AS VARCHAR(100)) AS PUBLICACAO FROM CONTRATOS C "
                                "INNER JOIN CADLICITACAO L ON L.PROCLIC = C.PROCLIC "
                                "INNER JOIN PROLIC B ON B.NUMLIC = L.NUMLIC AND B.CODIF = C.CODIF "
                                "INNER JOIN CADPRO E ON E.NUMLIC = B.NUMLIC AND E.CODIF = B.CODIF "
                                "WHERE E.SUBEM = 1 AND ")
          << processos(contexto, entidade, faixa, QStringLiteral("C.PROCLIC"))
          << QStringLiteral(" GROUP BY C.PROCLIC, C.CODIGO, C.VIGENI, C.VIGENF, C.VEICPUB, C.DTPUBL ORDER BY 1, 2");
        break;
    }
    return c;
}

ListasPorProcesso separaPorProcesso(platform::ClientDataSet& linhas)
{
    // The column list is read once from the dataset, so each table carries every column the query
    // returned, including SUBEM for proposals. operator[] leaves a null pointer on a key's first
    // use, and that is when the table is created. An empty dataset gives an empty map. Rows keep
    // the query's order.
    ListasPorProcesso porChave;
    const QStringList colunas = linhas.fieldNames();
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const QString chave = linhas.fieldByName(QStringLiteral("CHAVE")).asString();
        std::shared_ptr<MemoryTable>& tabela = porChave[chave];
        if (!tabela)
            tabela = std::make_shared<MemoryTable>(colunas);
        QVariantList valores;
        for (const QString& c : colunas)
            valores << linhas.fieldByName(c).value();
        tabela->appendRow(valores);
    }
    return porChave;
}

void layoutAnexoXVII(Report& report, const ContextoImpressao& contexto, const DadosXVII& dados,
                     const FontesMoldura& fontes)
{
    OpcoesMoldura o;
    o.titulo = QStringLiteral("TCE QV - SUBANEXO XVII - DEM./CONTRATOS/INSTR.HÁBEIS/PROVENIENTES DE PROC.LICITATORIO");
    o.periodo = periodoMes(contexto);
    o.tipoRelatorio = false;
    // A4 portrait.
    o.pagina = platform::report::PageSetup::a4(platform::report::Orientation::Portrait);
    o.sombreamento = false;
    StatementFrame frame(report, contexto, o, fontes);
    frame.fechaCabecalho(0.0);
    const double w = frame.largura();
    // The group only breaks on NUMLIC; no header or footer bands are added to it here.
    report.addGroup(QStringLiteral("NUMLIC"), FieldRef(QStringLiteral("NUMLIC")));

    auto& d = report.detail();
    // r is the label width given to linhaRotulada. Each labelled line adds 4.5 to y, so the six
    // lines leave y at 1 + 27 = 28 before the lists.
    const double r = 88.0;
    double y = 1.0;
    const auto linha = [&](const QString& rotulo, const char* campo, const QString& formato = {}) {
        linhaRotulada(d, 0.0, y, w, rotulo, r, FieldRef(QString::fromLatin1(campo)), formato);
        y += 4.5;
    };
    linha(QStringLiteral("Órgão Licitante:"), "ORGAOLICITANTE");
    linha(QStringLiteral("Processo Administrativo:"), "NUMLIC");
    linha(QStringLiteral("Publicação Aviso Licitação:"), "PUBLICACAOAVISO", QString::fromLatin1(FormatoData));
    linha(QStringLiteral("Modalidade da Licitação/Dispensa/Inexigibilidade:"), "MODALIDADE");
    linha(QStringLiteral("Objeto:"), "OBJETO");
    linha(QStringLiteral("Valor da Licitação:"), "VALORLICITACAO", QString::fromLatin1(FormatoValor));

    // Each list: its caption, then a child report of its rows for the
    // current contract's process, taken from the tables built beforehand.
    const auto lista = [&](ListaXVII qual, const QString& titulo, const QString& subtitulo,
                           const std::function<void(platform::report::Band&)>& monta) {
        // Each call places its caption and sub-report at the running y and advances y past them.
        // The lists therefore stack in call order, each sub-report starting at height 0.
        y += 1.5;
        auto& cap = d.addLabel(QRectF(0.0, y, w, 4.5), titulo);
        cap.font = fontes::titulo();
        y += 5.0;
        if (!subtitulo.isEmpty()) {
            auto& s = d.addLabel(QRectF(0.0, y, w, 4.0), subtitulo);
            s.font = fontes::detalhe();
            y += 4.5;
        }
        // The name is built from the enum value, so it is unique per list and lets the print-time
        // handler find its own element.
        const QString nome = QStringLiteral("Lista") + QString::number(static_cast<int>(qual));
        SubReportElement& sub = d.addSubReport(QRectF(0.0, y, w, 0.0), nome);
        sub.report = std::make_unique<Report>();
        // The empty table is shared with the handler, which keeps it alive after layout returns
        // while the sub-report holds only its raw pointer.
        auto vazia = std::make_shared<MemoryTable>(colunasLista(qual));
        sub.report->setMainSource(vazia.get());
        // The sub-report gets the Cabecalho source so that the Contratantes list can print
        // NOME_ENTIDADE.
        sub.report->addSource(QStringLiteral("Cabecalho"), fontes.cabecalho);
        monta(sub.report->detail());
        // This points into dados, so dados must outlive printing; in Prest_Anexo_XVII it is a
        // local that lives through RBPrint.
        const ListasPorProcesso* tabelas = &dados.listas[static_cast<int>(qual)];
        sub.beforePrint = [tabelas, vazia, nome](PrintContext& ctx) {
            auto* s = ctx.find<SubReportElement>(nome);
            if (s == nullptr || !s->report)
                return;
            // The lookup key is NUMLIC as a string, matching how separaPorProcesso stored CHAVE. A
            // process with no rows falls back to the empty table.
            const auto it = tabelas->constFind(ctx.value(QStringLiteral("NUMLIC")).toString());
            s->report->setMainSource(it == tabelas->cend() ? vazia.get() : it->get());
        };
        y += 0.5;
    };
    // One indented NOME field, shared by the three name lists.
    const auto nomes = [w](platform::report::Band& b) {
        auto& f = b.addField(QRectF(5.0, 0.0, w - 5.0, 4.0), FieldRef(QStringLiteral("NOME")));
        f.name = QStringLiteral("NOME");
        f.font = fontes::detalhe();
        b.height = 4.5;
    };
    lista(ListaXVII::Habilitados, QStringLiteral("Concorrentes Habilitados"), QString(), nomes);
    lista(ListaXVII::Classificados, QStringLiteral("Concorrentes Classificados"), QString(), nomes);
    lista(ListaXVII::Propostas, QStringLiteral("Propostas / Lances"), QString(), nomes);
    // Three lines at 0, 4.5 and 9, so the band is 14 tall.
    lista(ListaXVII::Resultado, QStringLiteral("Resultado da Licitação"), QString(), [w](platform::report::Band& b) {
        linhaRotulada(b, 5.0, 0.0, w - 5.0, QStringLiteral("Concorrente:"), 60.0,
                      FieldRef(QStringLiteral("CONCORRENTE")));
        auto& n = b.addLabel(QRectF(5.0, 4.5, 60.0, 4.0), QStringLiteral("(Razão Social - Nome - CPF ou CNPJ)"));
        n.font = fontes::detalhe();
        linhaRotulada(b, 5.0, 9.0, w - 5.0, QStringLiteral("Contrato Nº.:"), 60.0, FieldRef(QStringLiteral("CODIGO")));
        b.height = 14.0;
    });
    lista(ListaXVII::Contratantes, QStringLiteral("Contratantes"), QString(), [w](platform::report::Band& b) {
        // Each labelled line adds 4.5, plus 4.5 more when a note follows. Seven lines with five
        // notes give 54, so the band is 55 tall.
        double yy = 0.0;
        const auto par = [&](const QString& rotulo, const FieldRef& campo, const QString& nota = {},
                             const QString& formato = {}) {
            linhaRotulada(b, 5.0, yy, w - 5.0, rotulo, 75.0, campo, formato);
            yy += 4.5;
            if (!nota.isEmpty()) {
                auto& n = b.addLabel(QRectF(5.0, yy, 75.0, 4.0), nota);
                n.font = fontes::detalhe();
                yy += 4.5;
            }
        };
        // Reads NOME_ENTIDADE from the sub-report's Cabecalho source rather than from its own
        // rows.
        par(QStringLiteral("Contratante:"), FieldRef(QStringLiteral("Cabecalho"), QStringLiteral("NOME_ENTIDADE")));
        par(QStringLiteral("Representante Legal Contratante:"), FieldRef(QStringLiteral("REPCONTRATANTE")),
            QStringLiteral("(Nome - CPF)"));
        par(QStringLiteral("Contratado"), FieldRef(QStringLiteral("CONTRATADO")),
            QStringLiteral("(Razão Social - Nome - CPF ou CNPJ)"));
        par(QStringLiteral("Representante Legal Contratado:"), FieldRef(QStringLiteral("REPCONTRATADO")),
            QStringLiteral("(Nome - CPF)"));
        par(QStringLiteral("Valor Contratado:"), FieldRef(QStringLiteral("VALOR")), {},
            QString::fromLatin1(FormatoValor));
        par(QStringLiteral("Prazo de Vigência:"), FieldRef(QStringLiteral("PRAZO")),
            QStringLiteral("(Termo Inicial e Final do Contrato)"));
        par(QStringLiteral("Publicação Extrato do Contrato:"), FieldRef(QStringLiteral("PUBLICACAO")),
            QStringLiteral("(Nome Jornal - Data)"));
        b.height = yy + 1.0;
    });
    // A rule under the last list, with the detail band closed 1 below it.
    d.addLine(QRectF(0.0, y + 0.5, w, 0.0));
    frame.fechaDetalhe(y + 1.5);
    frame.fechaResumo(0.0);
}

void Prest_Anexo_XVII(const ContextoImpressao& contexto, StatementHost& host)
{
    const std::optional<InicioContratos> inicio =
        iniciaContratos(contexto, host, kSelecaoDialogo, QStringLiteral(" A.EMPRESA"));
    // No result means the user closed the selection dialog.
    if (!inicio)
        return;
    const FaixaContratos& faixa = inicio->faixa;
    const Condicao& entidade = inicio->entidade;
    app::TDM& dm = moduloComCabecalho(contexto);
    platform::ClientDataSet CdsRelatorio(QStringLiteral("CdsRelatorio"));
    CdsRelatorio.setProvider(&dm.provider());
    consultaAnexoXVII(contexto, entidade, faixa).abre(CdsRelatorio);
    // An empty contracts query ends here with a message, before any list query runs.
    if (CdsRelatorio.isEmpty()) {
        CdsRelatorio.close();
        semRegistros(host.prompter(), QStringLiteral("Relatório sem Informação!"));
        return;
    }
    DadosXVII dados;
    for (ListaXVII l : {ListaXVII::Habilitados, ListaXVII::Classificados, ListaXVII::Propostas, ListaXVII::Resultado,
                        ListaXVII::Contratantes}) {
        // Each list uses its own dataset. Its rows are copied into MemoryTables, so the dataset
        // can close at the end of the iteration.
        platform::ClientDataSet lista(QStringLiteral("CdsLista"));
        lista.setProvider(&dm.provider());
        consultaListaXVII(l, contexto, entidade, faixa).abre(lista);
        dados.listas[static_cast<int>(l)] = separaPorProcesso(lista);
    }
    // The report reads CdsRelatorio directly, so it is closed only after RBPrint returns.
    platform::report::ClientDataSetSource DbpRelatorio(CdsRelatorio);
    platform::report::ClientDataSetSource cabecalho(dm.Cabecalho);
    platform::report::ClientDataSetSource assinatura(dm.CdsAssinatura);
    Report Relatorio;
    Relatorio.setMainSource(&DbpRelatorio);
    layoutAnexoXVII(Relatorio, contexto, dados, FontesMoldura{&cabecalho, &assinatura});
    app::RBPrint(Relatorio, host.showReport());
    CdsRelatorio.close();
}

} // namespace statements
