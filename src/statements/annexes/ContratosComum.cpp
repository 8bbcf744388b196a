/*
 * Gathers what the contract annexes share: the dialog's choices as ranges, the start sequence, the
 * data module with its header set, an accumulator of SQL conditions with their bound values, SQL
 * text fragments and labelled report lines. iniciaContratos comes first; it gives nothing when the
 * dialog or the entity condition is declined, and the caller then prints nothing.
 * CondicoesContratos keeps each condition's SQL and values in call order, and junta puts the
 * opening word before them only when some were added.
 */
#include "statements/annexes/ContratosComum.h"

#include "app/BaseDados.h"
#include "app/ReportServices.h"
#include "platform/Errors.h"
#include "platform/report/ElementContainer.h"
#include "statements/LayoutHelpers.h"

namespace statements {

FaixaContratos FaixaContratos::de(const QVariantMap& escolha)
{
    FaixaContratos f;
    // Absent keys read as empty strings, so their range counts as not given; an absent "Vigencia"
    // reads as false.
    f.contratoDe = escolha.value(QStringLiteral("ContratoDe")).toString();
    f.contratoAte = escolha.value(QStringLiteral("ContratoAte")).toString();
    f.licitacaoDe = escolha.value(QStringLiteral("LicitacaoDe")).toString();
    f.licitacaoAte = escolha.value(QStringLiteral("LicitacaoAte")).toString();
    f.vigencia = escolha.value(QStringLiteral("Vigencia")).toBool();
    return f;
}

std::optional<InicioContratos> iniciaContratos(const ContextoImpressao& contexto, StatementHost& host,
                                               const char* dialogo, const QString& coluna)
{
    QVariantMap escolha;
    if (!host.selecao(QString::fromLatin1(dialogo), escolha))
        return std::nullopt;
    // The entity prompt only appears once the dialog has been confirmed.
    const std::optional<Condicao> entidade = condicaoEntidadeAnexo(contexto, coluna, host.prompter());
    if (!entidade)
        return std::nullopt;
    return InicioContratos{FaixaContratos::de(escolha), *entidade};
}

app::TDM& moduloComCabecalho(const ContextoImpressao& contexto)
{
    // Checked before the dereference below.
    if (!app::DM)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    app::Retorna_Entidade(contexto.CodEMP.toInt());
    return *app::DM;
}

void CondicoesContratos::adiciona(const Condicao& condicao)
{
    // Empty conditions are skipped, so the join never gets an empty part between two " AND ".
    if (condicao.isEmpty())
        return;
    m_partes << condicao.sql;
    m_valores.valores += condicao.valores;
}

void CondicoesContratos::faixa(const QString& coluna, const QString& nome, const QString& de, const QString& ate)
{
    Condicao c;
    // E.g. coluna "C.NUMERO", nome "CON" gives " (C.NUMERO BETWEEN :CONDE AND :CONATE) " with
    // CONDE and CONATE bound to de and ate.
    c.sql = QStringLiteral(" (%1 BETWEEN :%2DE AND :%2ATE) ").arg(coluna, nome);
    c.valores.append({nome + QStringLiteral("DE"), de});
    c.valores.append({nome + QStringLiteral("ATE"), ate});
    adiciona(c);
}

Condicao CondicoesContratos::junta(const QString& abertura) const
{
    Condicao c = m_valores;
    // With no parts only the values are returned, without the opening word, so the query gets no
    // clause.
    if (!m_partes.isEmpty())
        c.sql = abertura + m_partes.join(QStringLiteral(" AND "));
    return c;
}

namespace sqlcontratos {

QString data(const QString& c)
{
    // Day and month are padded to two digits, the year is not; a null date makes the concatenation
    // null, which COALESCE turns into ''.
    return QStringLiteral("COALESCE(LPAD(EXTRACT(DAY FROM %1), 2, '0') || '/' || LPAD(EXTRACT(MONTH FROM %1), 2, '0') "
                          "|| '/' || EXTRACT(YEAR FROM %1), '')")
        .arg(c);
}

QString concorrente(const QString& a)
{
    // Each part is coalesced on its own so one null column leaves an empty slot instead of nulling
    // the whole text.
    return QStringLiteral("COALESCE(%1.NOME, '') || ' - ' || COALESCE(%1.FANTASIA, '') || ' - ' || "
                          "COALESCE(%1.INSMF, '')")
        .arg(a);
}

QString prazo(const QString& inicio, const QString& fim)
{
    return data(inicio) + QStringLiteral(" || ' até ' || ") + data(fim);
}

QString publicacao(const QString& veiculo, const QString& dataColuna)
{
    return QStringLiteral("COALESCE(%1, '') || ' - ' || ").arg(veiculo) + data(dataColuna);
}

} // namespace sqlcontratos

platform::report::TextElement& linhaRotulada(platform::report::ElementContainer& band, double x, double y,
                                             double largura, const QString& rotulo, double larguraRotulo,
                                             const platform::report::FieldRef& campo, const QString& formato)
{
    auto& l = band.addLabel(QRectF(x, y, larguraRotulo, 4.0), rotulo);
    l.font = fontes::tituloColuna();
    // The value takes the width left after the caption; stretch lets long wrapped text grow the
    // band.
    auto& v = band.addField(QRectF(x + larguraRotulo, y, largura - larguraRotulo, 4.0), campo, formato);
    v.name = campo.field;
    v.font = fontes::detalhe();
    v.wordWrap = true;
    v.stretch = true;
    return v;
}

} // namespace statements
