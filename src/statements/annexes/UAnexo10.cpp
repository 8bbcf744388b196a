/*
 * Builds and prints the consolidated comparison of budgeted and collected revenue, for the print
 * month's bimester and for the exercise up to that bimester's end. Anexo10 first lays out one
 * ComparativoReceita row per revenue code and per deduction ancestor. It then runs the budget,
 * forecast and collection queries through one reused data set, adding each amount to its code and
 * to the codes above it. Amounts for codes without a row are dropped, so the skeleton must come
 * first. linhas() turns the nonzero rows into table rows with their differences, and somas() with
 * totaisGerais() give the one-row summary that layoutAnexo10 prints under the ten-column table.
 */
#include "statements/annexes/UAnexo10.h"

#include "app/BaseDados.h"
#include "app/RBPrint.h"
#include "app/ReportServices.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/report/ClientDataSetSource.h"
#include "platform/report/Layout.h"
#include "platform/report/MemoryTable.h"
#include "statements/LayoutHelpers.h"

#include <QSet>

namespace statements {

using platform::Currency;
using platform::report::FieldRef;
using platform::report::HAlign;
using platform::report::VAlign;

namespace {

// The esqueleto skeleton collapses every code beginning with "900" into this single line, and
// somaDeducao adds every deduction amount to it before the per-level codes.
const QString Deducoes = QString::fromLatin1(LinhaDeducoes);
// The summary's source.
const QString TotalGeral = QStringLiteral("TotalGeral");

// The deduction codes N1 to N6 of a deducted revenue code.
std::array<QString, 6> codigosDeducao(const QString& codigo)
{
    // Each entry is '9' followed by the code's ancestor at that level. For 1112.04.31.10 the
    // entries are 91000.00.00.00, 91100.00.00.00, 91110.00.00.00, 91112.00.00.00, 91112.04.00.00
    // and 91112.04.31.00. When a code ends in zero groups, its deeper levels repeat a shallower
    // one, and somaDeducao stops at that repeat.
    std::array<QString, 6> n;
    for (int nivel = 1; nivel <= 6; ++nivel)
        n[nivel - 1] = u'9' + ancestralReceita(codigo, nivel);
    return n;
}

Currency& coluna(LinhaComparativo& l, ComparativoReceita::Coluna c)
{
    // Arr2, and any value the first three cases don't match, reaches the return of arr2.
    switch (c) {
    case ComparativoReceita::Orc1:
        return l.orc1;
    case ComparativoReceita::Arr1:
        return l.arr1;
    case ComparativoReceita::Orc2:
        return l.orc2;
    case ComparativoReceita::Arr2:
        break;
    }
    return l.arr2;
}

} // namespace

QString ancestralReceita(const QString& codigo, int nivel)
{
    // Keeps the code's first 1, 2, 3, 4, 7 or 10 characters and zero-fills the rest. For
    // 1112.04.31.10, level 2 gives 1100.00.00.00 and level 5 gives 1112.04.00.00. Any other level
    // returns the code unchanged.
    switch (nivel) {
    case 1:
        return codigo.left(1) + QStringLiteral("000.00.00.00");
    case 2:
        return codigo.left(2) + QStringLiteral("00.00.00.00");
    case 3:
        return codigo.left(3) + QStringLiteral("0.00.00.00");
    case 4:
        return codigo.left(4) + QStringLiteral(".00.00.00");
    case 5:
        return codigo.left(7) + QStringLiteral(".00.00");
    case 6:
        return codigo.left(10) + QStringLiteral(".00");
    default:
        return codigo;
    }
}

int bimestreDoMes(int mes)
{
    // Months 1 and 2 give bimester 1, months 3 and 4 give 2, and month 12 gives 6.
    return (mes + 1) / 2;
}

void ComparativoReceita::cria(const QString& codigo, const QString& nome)
{
    // A code that already has a row keeps its first name and amounts, so repeated calls for the
    // same code, such as deduction levels that repeat, change nothing.
    if (m_linhas.contains(codigo))
        return;
    LinhaComparativo l;
    l.codigo = codigo;
    l.nome = nome.left(100);
    m_linhas.insert(codigo, l);
}

void ComparativoReceita::esqueleto(const QString& codigo, const QString& nome)
{
    const QString c = codigo.trimmed();
    // Trimmed because adiciona looks codes up trimmed. All codes starting with "900" share the
    // Deducoes line, under the first name given.
    cria(c.startsWith(QStringLiteral("900")) ? Deducoes : c, nome);
}

void ComparativoReceita::esqueletoDeducao(const std::array<QString, 6>& codigos, const std::array<QString, 6>& nomes)
{
    for (size_t i = 0; i < codigos.size(); ++i)
        esqueleto(codigos[i], nomes[i]);
}

void ComparativoReceita::adiciona(Coluna c, const QString& codigo, const Currency& valor)
{
    auto it = m_linhas.find(codigo.trimmed());
    // Only codes the skeleton created receive amounts; an amount for any other code is dropped
    // without notice.
    if (it == m_linhas.end())
        return;
    coluna(*it, c) += valor;
}

void ComparativoReceita::soma(Coluna c, const QString& codigo, int nivel, const Currency& valor)
{
    const QString proprio = codigo.trimmed();
    // Seeding the set with the code itself stops an ancestor equal to it from being added twice.
    // For 1100.00.00.00 at level 4, levels 3 and 2 both give 1100.00.00.00 and are skipped, and
    // level 1 adds to 1000.00.00.00. A level of 0 or 1, which includes an unparsable NIVEL, adds
    // to the code alone.
    QSet<QString> feitos{proprio};
    adiciona(c, proprio, valor);
    for (int n = nivel - 1; n >= 1; --n) {
        const QString a = ancestralReceita(proprio, n);
        if (feitos.contains(a))
            continue;
        feitos.insert(a);
        adiciona(c, a, valor);
    }
}

void ComparativoReceita::somaDeducao(Coluna c, const std::array<QString, 6>& codigos, const Currency& valor)
{
    // The amount goes to the Deducoes line, then to each level's code from N1 down. It stops at
    // the first code equal to the one before it, so for 1112.00.00.00 the last code credited is
    // 91112.00.00.00.
    adiciona(c, Deducoes, valor);
    adiciona(c, codigos[0], valor);
    for (size_t i = 1; i < codigos.size(); ++i) {
        if (codigos[i] == codigos[i - 1])
            break;
        adiciona(c, codigos[i], valor);
    }
}

std::vector<LinhaComparativo> ComparativoReceita::linhas() const
{
    std::vector<LinhaComparativo> out;
    // Each row is taken by copy, so the differences exist only in the output and m_linhas holds
    // none. Rows whose four amounts are all zero are left out.
    for (LinhaComparativo l : m_linhas) {
        if (l.orc1.isZero() && l.arr1.isZero() && l.orc2.isZero() && l.arr2.isZero())
            continue;
        // Only one difference of each pair is set. Budgeted 100 and collected 80 gives difMenos1 =
        // 20 and difMais1 = 0; equal amounts leave both at zero.
        if (l.orc1 >= l.arr1)
            l.difMenos1 = l.orc1 - l.arr1;
        else
            l.difMais1 = l.arr1 - l.orc1;
        if (l.orc2 >= l.arr2)
            l.difMenos2 = l.orc2 - l.arr2;
        else
            l.difMais2 = l.arr2 - l.orc2;
        out.push_back(std::move(l));
    }
    return out;
}

std::array<Currency, 4> ComparativoReceita::somas() const
{
    std::array<Currency, 4> s;
    for (const LinhaComparativo& l : m_linhas) {
        // Only rows whose second and third characters are "00", such as 1000.00.00.00, are added
        // into the four totals.
        if (l.codigo.mid(1, 2) != u"00")
            continue;
        s[0] += l.orc1;
        s[1] += l.arr1;
        s[2] += l.orc2;
        s[3] += l.arr2;
    }
    return s;
}

std::array<Currency, 8> totaisGerais(const std::array<Currency, 4>& somas)
{
    std::array<Currency, 8> r;
    // Part 0 is the bimester and part 1 the exercise. Each part yields budgeted, collected,
    // difference for more and difference for less, in colunasTotalGeral's order. Budgeted 100 and
    // collected 80 gives 100, 80, 0, 20; equal amounts put zero in the "more" slot.
    for (size_t parte = 0; parte < 2; ++parte) {
        const Currency& orcada = somas[2 * parte];
        const Currency& arrecadada = somas[2 * parte + 1];
        r[4 * parte] = orcada;
        r[4 * parte + 1] = arrecadada;
        if (orcada > arrecadada)
            r[4 * parte + 3] = orcada - arrecadada;
        else
            r[4 * parte + 2] = arrecadada - orcada;
    }
    return r;
}

Consulta consultaRecTab()
{
    Consulta c;
    // Codes beginning with 95 or 9999 get no skeleton row, so adiciona drops any amount for them.
    // Names are cut to 100 characters here as well as in cria.
    c << QStringLiteral("select CODRE, NIVEL, cast(substring(NOMRE from 1 for 100) as varchar(100)) as NOME "
                        "from RECTAB where CODRE not like '95%' and CODRE not like '9999%' order by CODRE desc");
    return c;
}

Consulta consultaRecTabDed()
{
    // The revenue codes that budget deductions reduce; their N1 to N6 and the
    // names come from the revenue table already read.
    Consulta c;
    c << QStringLiteral("select distinct T.CODRE from RECORC_DEDUCOES D "
                        "inner join RECDIS T on T.FICHA = D.FICHA "
                        "where T.EXTRA = 'N' order by 1");
    return c;
}

Consulta consultaRecDisDed()
{
    Consulta c;
    // The year's budgeted deductions per revenue code, which Anexo10 adds to Orc2 through the
    // deduction codes.
    c << QStringLiteral("select T.CODRE, sum(D.VALOR) as TOTOR from RECORC_DEDUCOES D "
                        "inner join RECDIS T on T.FICHA = D.FICHA "
                        "where T.EXTRA = 'N' group by 1 order by 1");
    return c;
}

Consulta consultaRecDis()
{
    Consulta c;
    // Codes starting with 9 are left out. Each sum carries the RECTAB level that soma uses to
    // climb to the ancestors.
    c << QStringLiteral("select R.CODRE, T.NIVEL, sum(R.TOTOR) as TOTOR from RECDIS R "
                        "inner join RECTAB T on T.CODRE = R.CODRE "
                        "where R.CODRE not like '9%' group by 1, 2 order by 1 desc");
    return c;
}

Consulta consultaPreRec()
{
    // The twelve monthly sums are named M1 to M12, so Anexo10 can pick the bimester's two months
    // by name.
    const QString meses = QStringLiteral(
        "sum(P.VJANEIRO) as M1, sum(P.VFEVEREIRO) as M2, sum(P.VMARCO) as M3, sum(P.VABRIL) as M4, "
        "sum(P.VMAIO) as M5, sum(P.VJUNHO) as M6, sum(P.VJULHO) as M7, sum(P.VAGOSTO) as M8, "
        "sum(P.VSETEMBRO) as M9, sum(P.VOUTUBRO) as M10, sum(P.VNOVEMBRO) as M11, sum(P.VDEZEMBRO) as M12 ");
    Consulta c;
    // The second half matches RECDIS on COD_QV, compared against the code's characters 1–5, 7–8
    // and 10–11 joined together. Its rows get the fixed level '7', so soma climbs all six ancestor
    // levels from them. UNION ALL keeps rows from both halves even when they are identical.
    c << QStringLiteral("select P.CODRE, T.NIVEL, ") + meses +
             QStringLiteral("from PREREC P inner join RECTAB T on T.CODRE = P.CODRE group by 1, 2 "
                            "union all "
                            "select P.CODRE, '7', ") +
             meses +
             QStringLiteral("from PREREC P inner join RECDIS D on D.COD_QV = substring(P.CODRE from 1 for 5) || "
                            "substring(P.CODRE from 7 for 2) || substring(P.CODRE from 10 for 2) "
                            "group by 1, 2 order by 1 desc");
    return c;
}

Consulta consultaReceit(const Periodo& periodo)
{
    Consulta c;
    // The amounts collected in the period per revenue code, with the level for soma; datas
    // supplies the period for :DATAINI and :DATAFIM.
    c << QStringLiteral("select T.CODRE, T.NIVEL, sum(R.VAREC) as VAREC from RECEIT R "
                        "inner join RECDIS D on D.FICHA = R.FICHA "
                        "inner join RECTAB T on T.CODRE = D.CODRE "
                        "where R.DTLAN between :DATAINI and :DATAFIM and D.EXTRA = 'N' group by 1, 2")
      << datas(periodo);
    return c;
}

Consulta consultaReceitDed(const Periodo& periodo)
{
    Consulta c;
    // The DISTINCT subquery keeps a ficha with several deduction rows from counting each receipt
    // more than once. Receipts are matched on their FICHADEDUZ and credited to the code of that
    // deducted ficha.
    c << QStringLiteral("select T.CODRE, sum(R.VAREC) as VAREC from RECEIT R "
                        "inner join (select distinct FICHA from RECORC_DEDUCOES) D on D.FICHA = R.FICHADEDUZ "
                        "inner join RECDIS T on T.FICHA = D.FICHA "
                        "where T.EXTRA = 'N' and R.DTLAN between :DATAINI and :DATAFIM group by 1")
      << datas(periodo);
    return c;
}

QStringList colunasComparativo()
{
    // This order must match the values preencheComparativo appends, and from ORC1 on it must match
    // the eight totals of totaisGerais.
    return {QStringLiteral("CODRE"),     QStringLiteral("NOME"),     QStringLiteral("ORC1"),
            QStringLiteral("ARR1"),      QStringLiteral("DIFMAIS1"), QStringLiteral("DIFMENOS1"),
            QStringLiteral("ORC2"),      QStringLiteral("ARR2"),     QStringLiteral("DIFMAIS2"),
            QStringLiteral("DIFMENOS2")};
}

void preencheComparativo(platform::report::MemoryTable& tabela, const std::vector<LinhaComparativo>& linhas)
{
    for (const LinhaComparativo& l : linhas)
        tabela.appendRow({l.codigo, l.nome, QVariant::fromValue(l.orc1), QVariant::fromValue(l.arr1),
                          QVariant::fromValue(l.difMais1), QVariant::fromValue(l.difMenos1),
                          QVariant::fromValue(l.orc2), QVariant::fromValue(l.arr2), QVariant::fromValue(l.difMais2),
                          QVariant::fromValue(l.difMenos2)});
    // Leaves the cursor on the first row for the report.
    tabela.first();
}

QStringList colunasTotalGeral()
{
    // Drops CODRE and NOME, leaving the eight amount columns in totaisGerais's order.
    return colunasComparativo().mid(2);
}

void preencheTotalGeral(platform::report::MemoryTable& tabela, const std::array<Currency, 8>& totais)
{
    QVariantList linha;
    for (const Currency& v : totais)
        linha << QVariant::fromValue(v);
    tabela.appendRow(linha);
    tabela.first();
}

void layoutAnexo10(platform::report::Report& report, const ContextoImpressao& contexto, int bimestre,
                   platform::report::DataSource& totalGeral, const FontesMoldura& fontes,
                   platform::report::DataSource* logo)
{
    OpcoesMoldura o;
    o.titulo = QStringLiteral("A N E X O   XII");
    o.outrosTitulos = {QStringLiteral("COMPARATIVO DA RECEITA ORCADA COM A ARRECADADA")};
    o.periodo = QString::number(bimestre) + QStringLiteral("º. Bimestre - CONSOLIDADO");
    o.tipoRelatorio = false;
    o.sombreamento = false;
    // The signature regions, hidden when the layout is made, show as the hub
    // says.
    StatementFrame frame(report, contexto, o, fontes);
    // find gives null when the frame made no element by that name, and then nothing is renamed.
    if (auto* periodo = report.find<platform::report::TextElement>(QStringLiteral("Periodo")))
        periodo->name = QStringLiteral("PPTIP1");

    platform::report::Band& header = report.pageHeader();
    const double w = frame.largura();
    // The logo is drawn only when a source is passed. It reads the LOGO field into a 22 × 16 box,
    // centred and keeping its aspect.
    if (logo) {
        report.addSource(QStringLiteral("Logo"), logo);
        auto& imagem = header.addImage(QRectF(0.0, 0.0, 22.0, 16.0), FieldRef(QStringLiteral("Logo"),
                                                                                QStringLiteral("LOGO")));
        imagem.name = QStringLiteral("ppLogo");
        imagem.keepAspect = true;
        imagem.center = true;
    }
    // The entity's address and CNPJ in the header's right corner, the
    // exercise on the bimester's line.
    double yInfo = 0.0;
    for (const QString& campo : {QStringLiteral("ENDERECO_ENTIDADE"), QStringLiteral("CNPJ_ENTIDADE")}) {
        auto& t = header.addField(QRectF(w * 0.72, yInfo, w * 0.28, 4.0), FieldRef(QStringLiteral("Cabecalho"), campo));
        t.name = campo;
        t.font = fontes::rodape();
        t.align = HAlign::Right;
        yInfo += 3.5;
    }
    auto& exer = header.addLabel(QRectF(w * 0.75, frame.topoTitulos() - 5.5, w * 0.25, 4.5),
                                 QStringLiteral("Exercício: ") + contexto.exercicio);
    exer.name = QStringLiteral("ppEXER");
    exer.font = fontes::periodo();
    exer.align = HAlign::Right;

    const QString valor = QString::fromLatin1(FormatoValor);
    const double larguraValor = 23.0;
    // The name column takes the width that the 24-wide code column and the eight 23-wide amount
    // columns leave. On a width of 280, that is 280 − 184 − 24 = 72.
    const double titulo = w - 8 * larguraValor - 24.0;
    const TabelaColunas tabela({
        {QStringLiteral("T I T U L O S"), QStringLiteral("CODRE"), 24.0, HAlign::Left, {}},
        {QString(), QStringLiteral("NOME"), titulo, HAlign::Left, {}, false, true},
        {QStringLiteral("Orçada\nno Bim"), QStringLiteral("ORC1"), larguraValor, HAlign::Right, valor},
        {QStringLiteral("Arrecadada\nno Bim"), QStringLiteral("ARR1"), larguraValor, HAlign::Right, valor},
        {QStringLiteral("Diferença\npara Mais"), QStringLiteral("DIFMAIS1"), larguraValor, HAlign::Right, valor},
        {QStringLiteral("Diferença\npara Menos"), QStringLiteral("DIFMENOS1"), larguraValor, HAlign::Right, valor},
        {QStringLiteral("Orçada\nno Exerc"), QStringLiteral("ORC2"), larguraValor, HAlign::Right, valor},
        {QStringLiteral("Arrecadada\nno Exerc"), QStringLiteral("ARR2"), larguraValor, HAlign::Right, valor},
        {QStringLiteral("Diferença\npara Mais"), QStringLiteral("DIFMAIS2"), larguraValor, HAlign::Right, valor},
        {QStringLiteral("Diferença\npara Menos"), QStringLiteral("DIFMENOS2"), larguraValor, HAlign::Right, valor},
    });
    tabela.titulos(header, frame.topoTitulos(), 8.0);
    frame.fechaCabecalho(8.0);

    tabela.detalhe(report.detail(), 0.0, 4.0);
    frame.fechaDetalhe(4.0);

    // "T O T A L  G E R A L" and the eight amounts, read from the one-row
    // source as amounts so that a spreadsheet gets them as numbers.
    report.addSource(TotalGeral, &totalGeral);
    platform::report::Band& summary = report.summary();
    auto& linha = summary.addLine(QRectF(0.0, 0.5, w, 0.1));
    linha.name = QStringLiteral("LinhaTotalGeral");
    // The caption spans from the left edge to the start of the first amount column.
    auto& rotulo = summary.addLabel(QRectF(0.0, 1.0, tabela.esquerdaDe(2), 4.5), QStringLiteral("T O T A L  G E R A L"));
    rotulo.name = QStringLiteral("RotuloTotalGeral");
    rotulo.font = fontes::total();
    const QString nomes[] = {QStringLiteral("ppLabOrc1"), QStringLiteral("ppLabArr1"),
                             QStringLiteral("ppLabDifMais1"), QStringLiteral("ppLabDifMenos1"),
                             QStringLiteral("ppLabOrc2"), QStringLiteral("ppLabArr2"),
                             QStringLiteral("ppLabDifMais2"), QStringLiteral("ppLabDifMenos2")};
    // The fields read colunasTotalGeral's columns, and the element names follow the same order.
    const QStringList campos = colunasTotalGeral();
    for (int i = 0; i < 8; ++i) {
        // Each total sits in its amount column, inset 0.8 on each side (23 − 1.6 = 21.4 wide), so
        // it lines up with the detail values.
        auto& t = summary.addField(QRectF(tabela.esquerdaDe(2 + i) + 0.8, 1.0, larguraValor - 1.6, 4.5),
                                   FieldRef(TotalGeral, campos[i]), valor);
        t.name = nomes[i];
        t.font = fontes::total();
        t.align = HAlign::Right;
        t.valign = VAlign::Center;
    }
    frame.fechaResumo(6.0);
}

void Anexo10(const ContextoImpressao& contexto, StatementHost& host)
{
    // Any entity other than the consolidated code "0" gets only an information box.
    if (contexto.CodEMP != u"0") {
        platform::tell(host.prompter(), platform::MessageType::Information, QString(),
                       QStringLiteral("Emissão desse Anexo somente CONSOLIDADO !"));
        return;
    }
    if (!app::DM)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    app::TDM& dm = *app::DM;
    app::Retorna_Entidade(0);
    const int ano = contexto.exercicio.toInt();
    // The bimester comes from EdtMes's first two characters: month 05 gives bimester 3, and the
    // exercise period then runs from January 1 to that bimester's end.
    const int bimestre = bimestreDoMes(contexto.EdtMes.left(2).toInt());
    const Periodo doBimestre = periodoBimestreTag(bimestre, ano);
    const Periodo doExercicio{QDate(ano, 1, 1), doBimestre.fim};

    platform::ClientDataSet q(QStringLiteral("QAnexo10"));
    q.setProvider(&dm.provider());
    ComparativoReceita cds;
    QHash<QString, QString> nomes;
    // The revenue table is read before any amount because it fills the names map that the
    // deduction names use and creates the rows that adiciona requires.
    consultaRecTab().abre(q);
    for (q.first(); !q.eof(); q.next()) {
        const QString codigo = q.fieldByName(QStringLiteral("CODRE")).asString().trimmed();
        const QString nome = q.fieldByName(QStringLiteral("NOME")).asString();
        nomes.insert(codigo, nome);
        cds.esqueleto(codigo, nome);
    }
    const auto nomesDeducao = [&](const std::array<QString, 6>& codigos) {
        std::array<QString, 6> n;
        for (size_t i = 0; i < codigos.size(); ++i) {
            // mid(1) strips the leading '9' to find the ancestor's name. That name is cut to 44
            // characters after the prefix, and an ancestor not in the table gives an empty name.
            const QString ancestral = codigos[i].mid(1);
            n[i] = nomes.contains(ancestral) ? QStringLiteral("(R) DEDUCOES DA ") + nomes.value(ancestral).left(44)
                                             : QString();
        }
        return n;
    };
    consultaRecTabDed().abre(q);
    for (q.first(); !q.eof(); q.next()) {
        const auto codigos = codigosDeducao(q.fieldByName(QStringLiteral("CODRE")).asString().trimmed());
        cds.esqueletoDeducao(codigos, nomesDeducao(codigos));
    }
    consultaRecDisDed().abre(q);
    // The budgeted deductions and the budget proper both add to Orc2, the exercise's budgeted
    // column.
    for (q.first(); !q.eof(); q.next())
        cds.somaDeducao(ComparativoReceita::Orc2, codigosDeducao(q.fieldByName(QStringLiteral("CODRE")).asString().trimmed()),
                        q.fieldByName(QStringLiteral("TOTOR")).asCurrency());
    consultaRecDis().abre(q);
    for (q.first(); !q.eof(); q.next())
        cds.soma(ComparativoReceita::Orc2, q.fieldByName(QStringLiteral("CODRE")).asString(),
                 q.fieldByName(QStringLiteral("NIVEL")).asString().trimmed().toInt(),
                 q.fieldByName(QStringLiteral("TOTOR")).asCurrency());
    consultaPreRec().abre(q);
    // Bimester 3 reads M5 and M6, and their sum goes to Orc1.
    const QString primeiro = QStringLiteral("M") + QString::number(2 * bimestre - 1);
    const QString segundo = QStringLiteral("M") + QString::number(2 * bimestre);
    for (q.first(); !q.eof(); q.next())
        cds.soma(ComparativoReceita::Orc1, q.fieldByName(QStringLiteral("CODRE")).asString(),
                 q.fieldByName(QStringLiteral("NIVEL")).asString().trimmed().toInt(),
                 q.fieldByName(primeiro).asCurrency() + q.fieldByName(segundo).asCurrency());
    // Each period runs both collection queries: the bimester fills Arr1, and the exercise so far
    // fills Arr2.
    for (const auto& [periodo, coluna] : {std::pair{doBimestre, ComparativoReceita::Arr1},
                                          std::pair{doExercicio, ComparativoReceita::Arr2}}) {
        consultaReceit(periodo).abre(q);
        for (q.first(); !q.eof(); q.next())
            cds.soma(coluna, q.fieldByName(QStringLiteral("CODRE")).asString(),
                     q.fieldByName(QStringLiteral("NIVEL")).asString().trimmed().toInt(),
                     q.fieldByName(QStringLiteral("VAREC")).asCurrency());
        consultaReceitDed(periodo).abre(q);
        for (q.first(); !q.eof(); q.next())
            cds.somaDeducao(coluna, codigosDeducao(q.fieldByName(QStringLiteral("CODRE")).asString().trimmed()),
                            q.fieldByName(QStringLiteral("VAREC")).asCurrency());
    }
    q.close();

    platform::report::MemoryTable CdsTemp(colunasComparativo());
    preencheComparativo(CdsTemp, cds.linhas());
    // CdsLogo is reopened before the layout reads it and closed again after printing.
    dm.CdsLogo.close();
    dm.CdsLogo.open();
    platform::report::ClientDataSetSource logo(dm.CdsLogo);
    platform::report::ClientDataSetSource cabecalho(dm.Cabecalho);
    platform::report::ClientDataSetSource assinatura(dm.CdsAssinatura);
    platform::report::Report relatorio10;
    relatorio10.setMainSource(&CdsTemp);
    platform::report::MemoryTable totalGeral(colunasTotalGeral());
    preencheTotalGeral(totalGeral, totaisGerais(cds.somas()));
    layoutAnexo10(relatorio10, contexto, bimestre, totalGeral, FontesMoldura{&cabecalho, &assinatura}, &logo);
    // Printed with the report's own settings: the preview opens at the page's
    // width.
    const app::ShowReport mostra = host.showReport();
    app::RBPrint(relatorio10, [&](platform::report::Document document, const app::PrintSettings& settings) {
        // settings is const, so the zoom is set on a copy before it goes to the host's viewer.
        app::PrintSettings proprias = settings;
        proprias.zoom = platform::report::PreviewZoom::PageWidth;
        mostra(std::move(document), proprias);
    });
    dm.CdsLogo.close();
}

} // namespace statements
