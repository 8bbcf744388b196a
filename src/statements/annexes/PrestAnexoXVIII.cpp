/*
 * Builds and prints the annex of contracts and amendments for the print context's month.
 * consultaAnexoXVIII unions the contracts signed in the month with the amendments registered in
 * it, and both halves share one select prefix. layoutAnexoXVIII groups the rows by entity and then
 * contract, which are the query's first two sort columns, and draws the same block of captioned
 * lines for each row. Prest_Anexo_XVIII asks for the entity condition first. Only when it gets one
 * does it run the query and pass the layout to the print helper as a callback.
 */
#include "statements/annexes/PrestAnexoXVIII.h"

#include "platform/report/Band.h"
#include "statements/LayoutHelpers.h"
#include "statements/annexes/ContratosComum.h"

namespace statements {

using platform::report::FieldRef;
using platform::report::HAlign;
using namespace sqlcontratos;

Consulta consultaAnexoXVIII(const ContextoImpressao& contexto, const Condicao& entidade)
{
    // Both halves of the UNION begin with this select list, so their first seven columns have the
    // same names, order and cast types, as a UNION requires.
    const QString comum = QStringLiteral("SELECT B.EMPRESA AS EMPRESA, B.CODIGO AS CODCONTRATO, B.DTASSI AS DATCONTRATO, "
                                         "CAST(") +
                          concorrente(QStringLiteral("C")) +
                          QStringLiteral(" AS VARCHAR(300)) AS CONCORRENTE, CAST(B.VALCON AS NUMERIC(18,2)) AS "
                                         "VALCONTRATO, CAST(") +
                          prazo(QStringLiteral("B.VIGENI"), QStringLiteral("B.VIGENF")) +
                          QStringLiteral(" AS VARCHAR(30)) AS PRAZOVIGENCIA, CAST(") +
                          publicacao(QStringLiteral("B.VEICPUB"), QStringLiteral("B.DTPUBL")) +
                          QStringLiteral(" AS VARCHAR(100)) AS PUBLICCONTRATO, ");
    Consulta c;
    // The first half carries only the contract: its amendment columns are NULL or zero so that
    // their count and types line up with the second half. It filters on the signature date, while
    // the second half joins each amendment to its contract and filters on the amendment's DTLAN.
    // The entity condition, built from the " AND B.EMPRESA" prefix, follows each date condition.
    // UNION drops rows that are identical in every column. ORDER BY 1, 2, 3 sorts by entity,
    // contract and signature date.
    c << comum
      << QStringLiteral("CAST(NULL AS VARCHAR(10)) AS TERMOADIT, CAST(COALESCE(B.RESPON, '') || ' - ' || "
                        "COALESCE(B.RESPON_DOC, '') AS VARCHAR(130)) AS REPRESLEGAL, CAST(NULL AS VARCHAR(500)) AS "
                        "ALTEROBJETO, CAST(NULL AS VARCHAR(10)) AS ALTERPRAZO, CAST(0 AS NUMERIC(18,2)) AS "
                        "ALTERVALOR, CAST(NULL AS VARCHAR(100)) AS PUBLICTERMO "
                        "FROM CONTRATOS B INNER JOIN DESFOR C ON C.CODIF = B.CODIF WHERE ")
      << condicaoMesAno(contexto, QStringLiteral("B.DTASSI")) << entidade << QStringLiteral(" UNION ") << comum
      << QStringLiteral("CAST(A.TERMO AS VARCHAR(10)) AS TERMOADIT, CAST(COALESCE(B.RESPON, '') || ' - ' || "
                        "COALESCE(B.RESPON_DOC, '') AS VARCHAR(130)) AS REPRESLEGAL, CAST(A.DESCRICAO AS "
                        "VARCHAR(500)) AS ALTEROBJETO, CAST(") +
             data(QStringLiteral("A.DATAENCERRAMENTO")) +
             QStringLiteral(" AS VARCHAR(10)) AS ALTERPRAZO, CAST(A.VALOR AS NUMERIC(18,2)) AS ALTERVALOR, CAST(") +
             publicacao(QStringLiteral("A.VEIC_PUBLICACAO"), QStringLiteral("A.DTPUBLICACAO")) +
             QStringLiteral(" AS VARCHAR(100)) AS PUBLICTERMO "
                            "FROM CONTRATOS B INNER JOIN CONTRATOSADITAMENTO A ON A.CONTRATO = B.CODIGO "
                            "INNER JOIN DESFOR C ON C.CODIF = B.CODIF WHERE ")
      << condicaoMesAno(contexto, QStringLiteral("A.DTLAN")) << entidade << QStringLiteral(" ORDER BY 1, 2, 3");
    return c;
}

void layoutAnexoXVIII(platform::report::Report& report, const ContextoImpressao& contexto,
                      const FontesMoldura& fontes)
{
    OpcoesMoldura o;
    o.titulo = QStringLiteral("TCE QV - SUBANEXO XVIII - DEMONSTRATIVO / CONTRATOS / TERMOS ADITIVOS");
    o.periodo = periodoMes(contexto);
    StatementFrame frame(report, contexto, o, fontes);
    frame.fechaCabecalho(0.0);
    const double w = frame.largura();
    // The groups nest as EMPRESA, then CODCONTRATO, the same order the query sorts by, so each
    // group break falls where those columns change.
    report.addGroup(QStringLiteral("EMPRESA"), FieldRef(QStringLiteral("EMPRESA")));
    report.addGroup(QStringLiteral("CODCONTRATO"), FieldRef(QStringLiteral("CODCONTRATO")));

    auto& d = report.detail();
    const double r = 72.0;    // the captions' width
    const double nota = 62.0; // the notes' width, at the right edge
    // Each line adds passo to y. The 16 calls below leave y at 1.0 + 16 × 4.2 = 68.2, so the
    // closing rule lands at 68.7 and the detail band closes at 69.7.
    const double passo = 4.2;
    double y = 1.0;
    // A line: the caption, the value (when the line has one) and the note
    // that says what the value holds, at the right.
    const auto linha = [&](const QString& rotulo, const QString& campo, const QString& obs = {},
                           const QString& formato = {}) {
        // An empty field name draws only the caption, in the column-title font, with no value; a
        // note can still follow at the right.
        if (campo.isEmpty()) {
            auto& l = d.addLabel(QRectF(0.0, y, r, 4.0), rotulo);
            l.font = fontes::tituloColuna();
        } else {
            // NOME_ENTIDADE is not a column of the query, so it is read from the Cabecalho source,
            // while every other field comes from the main rows. The value area stops at w - nota
            // so that it never runs into the note at the right edge.
            const FieldRef ref = campo == u"NOME_ENTIDADE" ? FieldRef(QStringLiteral("Cabecalho"), campo)
                                                           : FieldRef(campo);
            linhaRotulada(d, 0.0, y, w - nota, rotulo, r, ref, formato);
        }
        if (!obs.isEmpty()) {
            auto& n = d.addLabel(QRectF(w - nota, y, nota, 4.0), obs);
            n.font = fontes::detalhe();
            n.align = HAlign::Right;
        }
        y += passo;
    };
    const QString valor = QString::fromLatin1(FormatoValor);
    linha(QStringLiteral("Contrato Nº:"), QStringLiteral("CODCONTRATO"));
    linha(QStringLiteral("Data:  "), QStringLiteral("DATCONTRATO"), {}, QString::fromLatin1(FormatoData));
    linha(QStringLiteral("Contratantes:"), QStringLiteral("NOME_ENTIDADE"));
    linha(QStringLiteral("Concorrente:"), {}, QStringLiteral("(Nome - Razão Social - CNPJ ou CPF)"));
    linha(QStringLiteral("Contratado:"), QStringLiteral("CONCORRENTE"));
    linha(QStringLiteral("Valor Contratado:"), QStringLiteral("VALCONTRATO"), {}, valor);
    linha(QStringLiteral("Prazo de Vigência:"), QStringLiteral("PRAZOVIGENCIA"), QStringLiteral(" (Termo Inicial e Final)"));
    linha(QStringLiteral("Publicação Extrato do Contrato:"), QStringLiteral("PUBLICCONTRATO"),
          QStringLiteral("(Nome do Jornal - Data)"));
    linha(QStringLiteral("Termo Aditivo:"), QStringLiteral("TERMOADIT"));
    linha(QStringLiteral("Representante Legal Contratante:"), {}, QStringLiteral("(Nome - CPF)"));
    linha(QStringLiteral("Representante Legal Contratada:"), QStringLiteral("REPRESLEGAL"));
    linha(QStringLiteral("Alteração do Objeto:"), QStringLiteral("ALTEROBJETO"));
    linha(QStringLiteral("Alteração do Prazo:"), QStringLiteral("ALTERPRAZO"));
    linha(QStringLiteral("Alteração do Valor:"), QStringLiteral("ALTERVALOR"), {}, valor);
    linha(QStringLiteral("Outras Alterações:"), {});
    linha(QStringLiteral("Publicação Extrato do Termo Aditivo:"), QStringLiteral("PUBLICTERMO"),
          QStringLiteral("(Nome do Jornal - Data)"));
    d.addLine(QRectF(0.0, y + 0.5, w, 0.0));
    frame.fechaDetalhe(y + 1.5);
    frame.fechaResumo(0.0);
}

void Prest_Anexo_XVIII(const ContextoImpressao& contexto, StatementHost& host)
{
    const std::optional<Condicao> entidade =
        condicaoEntidadeAnexo(contexto, QStringLiteral(" AND B.EMPRESA"), host.prompter());
    // Without an entity condition, nothing is queried or printed.
    if (!entidade)
        return;
    imprimeConsulta(contexto, host, consultaAnexoXVIII(contexto, *entidade),
                    [&](platform::report::Report& report, const FontesMoldura& fontes) {
                        layoutAnexoXVIII(report, contexto, fontes);
                    });
}

} // namespace statements
