/*
 * Prints each monthly annex from nothing but its MembroAnexo declaration. registraAnexosPrestacao
 * registers every member of the accounting and typed lists at its hub item. The registered
 * routine, imprimeAnexo, asks for the entity condition, builds the query with consultaAnexo and
 * hands imprimeConsulta a layout callback. layoutAnexo opens a StatementFrame with the member's
 * title and month, then dispatches on forma to layoutTabela, layoutFicha or layoutGrade. Each
 * layout closes the frame's header, detail and summary bands. For members of sums, somasNulas
 * decides whether the single row counts as no data.
 */
#include "statements/annexes/AnexosPrestacao.h"

#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Params.h"
#include "platform/report/PrintContext.h"
#include "statements/StatementRegistry.h"

namespace statements {

using namespace platform::report;

namespace {

// Folga is the margin kept on each side of a text box inside its cell. LinhaFichaMm is the height
// of one text line in a block, applied once per caption line.
constexpr double Folga = 0.8;
constexpr double LinhaFichaMm = 4.5;

// The columns with width 0 share what the others leave of the page's width.
std::vector<Coluna> ajustaLarguras(std::vector<Coluna> colunas, double largura)
{
    // Fixed widths are summed and zero or negative widths are counted as free. Each free column
    // then gets an equal share of what is left, never less than 20. For example, a page of 270
    // with fixed widths of 135 gives two free columns 67.5 each. The division runs only inside the
    // check, so livres is at least 1 whenever it is evaluated.
    double usada = 0.0;
    int livres = 0;
    for (const Coluna& c : colunas) {
        usada += c.largura;
        livres += c.largura <= 0.0 ? 1 : 0;
    }
    for (Coluna& c : colunas)
        if (c.largura <= 0.0)
            c.largura = std::max(20.0, (largura - usada) / livres);
    return colunas;
}

OpcoesMoldura moldura(const MembroAnexo& membro, const ContextoImpressao& contexto)
{
    OpcoesMoldura o;
    o.titulo = membro.titulo;
    o.outrosTitulos = membro.outrosTitulos;
    o.periodo = periodoMes(contexto);
    // Shading is on for Branca and Verde and off for Nenhuma. Only Branca also asks for a white
    // first row.
    o.sombreamento = membro.primeiraLinha != PrimeiraLinha::Nenhuma;
    o.primeiraLinhaBranca = membro.primeiraLinha == PrimeiraLinha::Branca;
    return o;
}

void layoutTabela(const MembroAnexo& membro, StatementFrame& frame)
{
    // The table uses the adjusted widths. The header height grows with the tallest caption: one
    // line gives 4.8, raised to the floor of 8; two lines give 8.0; three lines give 11.2. With a
    // group, the total label is dropped and grupoComTotais adds totals for each group instead.
    const TabelaColunas tabela(ajustaLarguras(membro.colunas, frame.largura()));
    qsizetype linhas = 1;
    for (const Coluna& c : membro.colunas)
        linhas = std::max(linhas, c.titulo.count(u'\n') + 1);
    montaTabela(frame, tabela, 4.5, membro.grupo.isEmpty() ? membro.rotuloTotal : QString(),
                std::max(8.0, 3.2 * static_cast<double>(linhas) + 1.6));
    if (!membro.grupo.isEmpty())
        grupoComTotais(frame, tabela, membro.grupo, membro.grupo, membro.rotuloGrupo);
}

// The blocks: the captions above the columns in the page header, then per row
// each line's caption with its field (and second field) beside it; a long
// value stretches its line and pushes the next ones down.
void layoutFicha(const MembroAnexo& membro, StatementFrame& frame)
{
    Report& report = frame.report();
    const double w = frame.largura();
    // The first line decides whether there is a second column, so a member without lines stops
    // here with an error naming its number.
    if (membro.linhas.empty())
        throw platform::Error(QStringLiteral("O anexo não tem linhas: ") + membro.numero);
    // Only the first line's campo2 decides the 30-wide middle column. The value column's caption
    // index shifts to match: 2 with the middle column, 1 without. QStringList::value returns an
    // empty string for a missing index.
    const double segunda = membro.linhas.front().campo2.isEmpty() ? 0.0 : 30.0;
    std::vector<Coluna> colunas{{membro.titulosFicha.value(0), {}, membro.larguraRotulo}};
    if (segunda > 0.0)
        colunas.push_back({membro.titulosFicha.value(1), {}, segunda, HAlign::Right});
    // Amounts of sum members are right-aligned; other members' text is left-aligned.
    const bool direita = membro.somas;
    colunas.push_back({membro.titulosFicha.value(segunda > 0.0 ? 2 : 1), {}, membro.larguraValor,
                       direita ? HAlign::Right : HAlign::Left});
    const TabelaColunas tabela(ajustaLarguras(colunas, w));
    if (membro.titulosFicha.isEmpty()) {
        frame.fechaCabecalho(0.0);
    } else {
        tabela.titulos(report.pageHeader(), frame.topoTitulos(), 6.0);
        frame.fechaCabecalho(6.0);
    }

    Band& detail = report.detail();
    double y = 0.5;
    for (const LinhaFicha& linha : membro.linhas) {
        // A caption with one "\n" gets 9.0 of height, and y then advances by the same amount for
        // the next line.
        const double altura = LinhaFichaMm * (linha.rotulo.count(u'\n') + 1);
        auto& rotulo = detail.addMemo(QRectF(Folga, y, tabela.colunas()[0].largura - 2 * Folga, altura), linha.rotulo);
        rotulo.name = QStringLiteral("Rotulo") + linha.campo;
        rotulo.font = fontes::total();
        size_t coluna = 1;
        // campo goes in column 1 and campo2 in the next column. An empty field is skipped without
        // moving to the next column. The size check keeps campo2 out when the block has only two
        // columns.
        for (const QString& campo : {linha.campo, linha.campo2}) {
            if (campo.isEmpty() || coluna >= tabela.colunas().size())
                continue;
            const Coluna& c = tabela.colunas()[coluna];
            const QRectF r(tabela.esquerdaDe(coluna) + Folga, y, c.largura - 2 * Folga, LinhaFichaMm - 0.5);
            // Only campo uses a format, and only when the line has one, as with VALOR. Any other
            // field, including campo2, becomes a memo field.
            auto& t = (campo == linha.campo && !linha.formato.isEmpty()) ? detail.addField(r, campo, linha.formato)
                                                                         : detail.addFieldMemo(r, campo);
            t.name = campo;
            t.font = fontes::detalhe();
            t.align = c.alinhamento;
            t.displayFormat = campo == linha.campo ? linha.formato : QString();
            ++coluna;
        }
        y += altura;
    }
    // The rule is drawn at y + 0.5 below the last line, and the detail band closes at y + 1.5 so
    // the rule fits inside it.
    auto& fim = detail.addLine(QRectF(0.0, y + 0.5, w, 0.1));
    fim.name = QStringLiteral("LinhaFicha");
    frame.fechaDetalhe(y + 1.5);

    // The group header sits above each run of rows with the same grupo value and shows the
    // rotuloGrupo field. The query's order must keep those rows together.
    if (!membro.grupo.isEmpty()) {
        Group& grupo = report.addGroup(membro.grupo, FieldRef(membro.grupo));
        Band& header = grupo.header();
        auto& t = header.addField(QRectF(Folga, 1.0, w - 2 * Folga, 4.5), FieldRef(membro.rotuloGrupo));
        t.name = QStringLiteral("Grupo") + membro.grupo;
        t.font = fontes::titulo();
        header.height = 6.0;
    }
    frame.fechaResumo(0.0);
}

// Annexes VII and VIII: rows "Educação", "Saúde", "Fundeb 60%", "Demais
// Segurados" under "SEGURADOS"; columns 1 to 4 under "PATRONAL", 5 to 8 under
// "SERVIDORES"; each cell the row's prefix and the column's number.
void layoutGrade(const MembroAnexo& membro, StatementFrame& frame)
{
    Report& report = frame.report();
    const double w = frame.largura();
    // This local constant hides the Coluna type inside the function. The eight value columns are
    // 30 wide each, and the caption column gets the rest: a page of 270 leaves it 30.
    constexpr double Coluna = 30.0;
    const double rotulo = w - 8 * Coluna;
    frame.fechaCabecalho(0.0);
    Band& detail = report.detail();
    // x(i) is the left edge of value column i. x(0) starts the PATRONAL half and x(4) starts the
    // SERVIDORES half.
    const auto x = [&](int coluna) { return rotulo + Coluna * coluna; };
    const auto texto = [&](const QRectF& r, const QString& nome, const QString& s, HAlign align) {
        auto& t = detail.addMemo(r, s);
        t.name = nome;
        t.font = fontes::tituloColuna();
        t.align = align;
        t.valign = VAlign::Center;
        t.wordWrap = true;
    };
    // SEGURADOS spans the whole 16 of the header rows. PATRONAL and SERVIDORES take the top 5, and
    // the eight captions fill the 11 below them.
    texto(QRectF(Folga, 0.0, rotulo - 2 * Folga, 16.0), QStringLiteral("TituloSEGURADOS"),
          QStringLiteral("SEGURADOS"), HAlign::Left);
    texto(QRectF(x(0), 0.0, 4 * Coluna, 5.0), QStringLiteral("TituloPATRONAL"), QStringLiteral("PATRONAL"),
          HAlign::Center);
    texto(QRectF(x(4), 0.0, 4 * Coluna, 5.0), QStringLiteral("TituloSERVIDORES"), QStringLiteral("SERVIDORES"),
          HAlign::Center);
    for (int i = 0; i < 8; ++i)
        texto(QRectF(x(i) + Folga, 5.0, Coluna - 2 * Folga, 11.0), QStringLiteral("TituloVALOR") + QString::number(i + 1),
              membro.titulosGrade.value(i), HAlign::Center);
    // The rules at 0 and 16 run across the whole page. The rule at 5 runs only under the two half
    // captions, over the value columns.
    for (double y : {0.0, 5.0, 16.0})
        detail.addLine(QRectF(y == 5.0 ? rotulo : 0.0, y, y == 5.0 ? 8 * Coluna : w, 0.1)).name =
            QStringLiteral("LinhaGrade");
    const struct
    {
        const char* prefixo;
        const char* nome;
    } linhas[] = {{"ED_", "Educação"}, {"SA_", "Saúde"}, {"FU_", "Fundeb 60%"}, {"DE_", "Demais Segurados"}};
    // Each row is 5.5 high, so after the four rows y is 16 + 22 = 38.
    double y = 16.0;
    for (const auto& l : linhas) {
        auto& nome = detail.addLabel(QRectF(Folga, y + 0.5, rotulo - 2 * Folga, 4.5), QString::fromUtf8(l.nome));
        nome.name = QStringLiteral("Rotulo") + QString::fromLatin1(l.prefixo);
        nome.font = fontes::total();
        for (int i = 0; i < 8; ++i) {
            const QString campo = QString::fromLatin1(l.prefixo) + QStringLiteral("VALOR") + QString::number(i + 1);
            auto& t = detail.addField(QRectF(x(i) + Folga, y + 0.5, Coluna - 2 * Folga, 4.5), campo,
                                      QString::fromLatin1(FormatoValor));
            t.name = campo;
            t.font = fontes::detalhe();
            t.align = HAlign::Right;
        }
        y += 5.5;
        detail.addLine(QRectF(0.0, y, w, 0.1)).name = QStringLiteral("LinhaGrade");
    }
    // Nine vertical rules are drawn at x(0) through x(8). Those at 0, 4 and 8 run from the top of
    // the header. The others start at 5, so they do not cut through PATRONAL and SERVIDORES.
    for (int i = 0; i <= 8; ++i)
        detail.addLine(QRectF(x(i), i % 4 == 0 ? 0.0 : 5.0, 0.1, y - (i % 4 == 0 ? 0.0 : 5.0)),
                       platform::report::LinePosition::Left)
            .name = QStringLiteral("LinhaGrade");
    frame.fechaDetalhe(y + 1.0);
    frame.fechaResumo(0.0);
}

// Nothing typed: every value of the one row of sums is null.
bool somasNulas(platform::ClientDataSet& linhas)
{
    // An empty dataset counts as nothing typed. Otherwise only the first row is read, and any
    // non-null sum in it means something was typed for the month.
    if (linhas.isEmpty())
        return true;
    linhas.first();
    for (int i = 0; i < linhas.fieldCount(); ++i)
        if (!linhas.field(i).isNull())
            return false;
    return true;
}

} // namespace

QString textoDigitacao()
{
    return QStringLiteral("Relatório sem Informação!\r\rObs.: Para cadastrar registros clique no botão "
                          "\"Digitação\", mais acima.");
}

// For the column DATA, day and month are padded to two digits and joined to the year with "/". SQL
// makes the whole text null when the date is null, which is why annex XXIV wraps the result in
// coalesce.
QString dataTextoSql(const QString& coluna)
{
    return QStringLiteral("(lpad(extract(day from %1), 2, '0') || '/' || lpad(extract(month from %1), 2, '0') "
                          "|| '/' || extract(year from %1))")
        .arg(coluna);
}

const MembroAnexo& membroAnexo(const QString& numero)
{
    // The accounting list is searched before the typed one, and the first member with that number
    // is returned.
    for (const auto* lista : {&anexosContabeis(), &anexosDigitados()})
        for (const MembroAnexo& m : *lista)
            if (m.numero == numero)
                return m;
    throw platform::Error(QStringLiteral("Anexo desconhecido: ") + numero);
}

Consulta consultaAnexo(const MembroAnexo& membro, const ContextoImpressao& contexto, const Condicao& entidade)
{
    Consulta c;
    // Each "{E}" is replaced by the entity condition's text. "A{E}B" splits into "A" and "B" and
    // is rejoined as "A" + condition + "B". Text without a marker stays as it is, but the entity's
    // values are still copied.
    const QStringList partes = membro.sql.split(QStringLiteral("{E}"));
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i > 0)
            c.sql += entidade.sql;
        c.sql += partes[i];
    }
    c.valores = entidade.valores;
    // Only the parameters named in the final text are bound, compared without regard to case, so a
    // query without :DATAINI gets no DATAINI value. MESATU is bound as an integer, while MES gets
    // MesATU as it comes.
    const QStringList marcas = platform::ParamList::namesInSql(c.sql);
    const auto liga = [&](const char* nome, const QVariant& valor) {
        if (marcas.contains(QString::fromLatin1(nome), Qt::CaseInsensitive))
            c.valores.append({QString::fromLatin1(nome), valor});
    };
    liga("MESATU", contexto.MesATU.toInt());
    liga("MES", contexto.MesATU);
    liga("DATAINI", contexto.dataIni);
    liga("DATAFIM", contexto.dataFim);
    // The hub's last day as text ("31.03.2016"), for the accounts' term of annex IX.
    liga("PRAZO", contexto.DataFim);
    return c;
}

void layoutAnexo(const MembroAnexo& membro, Report& report, const ContextoImpressao& contexto,
                 const FontesMoldura& fontes)
{
    StatementFrame frame(report, contexto, moldura(membro, contexto), fontes);
    // The switch covers all three FormaAnexo values, so every member gets a layout.
    switch (membro.forma) {
    case FormaAnexo::Tabela:
        layoutTabela(membro, frame);
        break;
    case FormaAnexo::Ficha:
        layoutFicha(membro, frame);
        break;
    case FormaAnexo::Grade:
        layoutGrade(membro, frame);
        break;
    }
}

void imprimeAnexo(const MembroAnexo& membro, const ContextoImpressao& contexto, StatementHost& host)
{
    // When no entity condition comes back, nothing is printed.
    const std::optional<Condicao> entidade = condicaoEntidadeAnexo(contexto, membro.colunaEntidade, host.prompter());
    if (!entidade)
        return;
    OpcoesImpressao opcoes;
    opcoes.textoSemRegistros = membro.semRegistros;
    // Only sum members get somasNulas; the others leave semDados unset.
    if (membro.somas)
        opcoes.semDados = somasNulas;
    opcoes.linhas = membro.construtor;
    opcoes.configuracaoPropria = membro.configuracaoPropria;
    imprimeConsulta(
        contexto, host, consultaAnexo(membro, contexto, *entidade),
        [&](Report& report, const FontesMoldura& fontes) { layoutAnexo(membro, report, contexto, fontes); },
        opcoes);
}

void registraAnexosPrestacao()
{
    for (const auto* lista : {&anexosContabeis(), &anexosDigitados()})
        for (const MembroAnexo& m : *lista)
            registerStatement(Aba::Anexos, m.item, [&m](const ContextoImpressao& contexto, StatementHost& host) {
                imprimeAnexo(m, contexto, host);
            });
}

} // namespace statements
