/*
 * Lets the user set the alteration type TIPO_QV of each budget alteration in DESALD for the
 * exercise year, shown next to its sheet's classification from DESDIS. The entity and month combos
 * are filled before their signals are connected, and then carregar runs once. After that, every
 * change to either combo rebuilds the query and reopens m_alteracoes. Every column except TIPO_QV
 * is read-only, and Gravar passes the data set to gravarGrade, which writes back to DESALD located
 * by NLANC and FICHA.
 */
#include "configuration/ui/UDotacao.h"

#include "app/BaseDados.h"
#include "configuration/Entidades.h"
#include "configuration/ui/ComboEntidade.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/PartesJanela.h"
#include "configuration/ui/GravarGrade.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace configuration::ui {

namespace {

// Builds a read-only grid column. ordenavel lets a caller turn sorting off, as is done for the
// classification columns joined from DESDIS.
app::ColunaGrade fixa(const char* campo, const QString& titulo, int largura, bool ordenavel = true)
{
    app::ColunaGrade c = app::coluna(QString::fromLatin1(campo), titulo, largura);
    c.somenteLeitura = true;
    c.ordenavel = ordenavel;
    return c;
}

} // namespace

const QStringList& TFrmDotacao::tiposAlteracao()
{
    // A function-local static, built on the first call and then shared by every dialog. Each entry
    // starts with a two-digit number from 01 to 16.
    static const QStringList tipos = {
        QString::fromUtf8("01 - Suplementação – Superávit Financeiro"),
        QString::fromUtf8("02 - Suplementação – Excesso de Arrecadação"),
        QString::fromUtf8("03 - Suplementação – Anulação de Dotações"),
        QString::fromUtf8("04 - Suplementação – Operação de Crédito"),
        QString::fromUtf8("05 - Créditos Especiais – Superávit Financeiro"),
        QString::fromUtf8("06 - Créditos Especiais – Excesso de Arrecadação"),
        QString::fromUtf8("07 - Créditos Especiais – Anulação de Dotações"),
        QString::fromUtf8("08 - Créditos Especiais – Operação de Crédito"),
        QString::fromUtf8("09 - Anulação de Dotação Orçamentária"),
        QString::fromUtf8("10 - Limitação Empenho"),
        QString::fromUtf8("11 - Crédito Extraordinário"),
        QString::fromUtf8("12 - Reversão de Limitação de Empenho"),
        QString::fromUtf8("13 - Correção de Orçamento"),
        QString::fromUtf8("14 - Anulação de Dotação Orçamentária para Realocação"),
        QString::fromUtf8("15 - Transposição de Recursos – Anulação de Dotações"),
        QString::fromUtf8("16 - Suplementação - Nova Fonte de Recurso"),
    };
    return tipos;
}

TFrmDotacao::TFrmDotacao(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmDotacao"));
    setWindowTitle(QStringLiteral("TCE - QV"));
    // The provider is set once here; carregar replaces only the command text, the update table and
    // the parameters.
    m_alteracoes.setProvider(&app::DM->provider());

    auto* titulo =
        new QLabel(QString::fromUtf8("Parametrizar Tipo de Alteração Orçamentária para Dotação"), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.2);
    titulo->setFont(negrito);
    auto* nota = new QLabel(QString::fromUtf8("Esta correlação é referente ao arquivo AOC"), this);

    m_entidade = new QComboBox(this);
    m_entidade->setObjectName(QStringLiteral("ComboTipoENT"));
    m_entidade->setMinimumWidth(420);
    // Both combos are filled before their signals are connected below, so filling them does not
    // run carregar. The constructor calls carregar exactly once at its end.
    preencherEntidades(m_entidade, true);
    m_mes = new QComboBox(this);
    m_mes->setObjectName(QStringLiteral("ComboMes"));
    m_mes->setMinimumWidth(160);
    preencherMeses(m_mes, mesesMaiusculos(), true);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Tipo de Entidade"), this));
    filtros->addWidget(m_entidade);
    filtros->addSpacing(16);
    filtros->addWidget(new QLabel(QString::fromUtf8("Período"), this));
    filtros->addWidget(m_mes);
    filtros->addStretch(1);

    m_grade = new app::GradeRegistro(this);
    m_grade->setObjectName(QStringLiteral("Dbxml"));
    app::ColunaGrade valor = fixa("VALOR", QStringLiteral("Valor"), 110);
    valor.formato = QStringLiteral("###,###,##0.00");
    app::ColunaGrade tipo = app::coluna(QStringLiteral("TIPO_QV"), QString::fromUtf8("Tipo de Alteração"), 420);
    // TIPO_QV is the only column not built by fixa, so it alone stays editable and offers the
    // alteration types as choices.
    tipo.opcoes = tiposAlteracao();
    m_grade->configurar(&m_alteracoes,
                        {fixa("NLANC", QString::fromUtf8("Nº Lanc."), 70), fixa("FICHA", QStringLiteral("Ficha"), 60),
                         fixa("PROGRAMA", QStringLiteral("Progr."), 60, false),
                         fixa("FUNCAO", QString::fromUtf8("Funç."), 50, false),
                         fixa("SUBFUNCAO", QStringLiteral("Subf."), 50, false),
                         fixa("PROJATIV", QString::fromUtf8("Ação"), 60, false),
                         fixa("CATEC", QStringLiteral("Categoria"), 100, false),
                         fixa("DECRETO", QStringLiteral("Decreto"), 90), fixa("IE", QStringLiteral("Oper."), 50), valor,
                         fixa("DTLAN", QString::fromUtf8("Data Lanç."), 90), tipo},
                        app::Paleta::Zebrada, true);

    auto* gravar = botaoJanela(this, "BtnConfirma", QStringLiteral("Gravar"));
    auto* fechar = botaoJanela(this, "BtnFechar", QStringLiteral("Fechar"));
    connect(gravar, &QPushButton::clicked, this, &TFrmDotacao::BtnConfirmaClick);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(gravar);
    botoes->addWidget(fechar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(nota);
    layout->addLayout(filtros);
    layout->addWidget(m_grade, 1);
    layout->addLayout(botoes);
    resize(1240, 640);

    connect(m_entidade, &QComboBox::currentIndexChanged, this, &TFrmDotacao::carregar);
    connect(m_mes, &QComboBox::currentIndexChanged, this, &TFrmDotacao::carregar);
    carregar();
}

TFrmDotacao::~TFrmDotacao()
{
    // m_alteracoes is destroyed before the base dialog deletes the grid, its child, so the grid is
    // released from it first.
    m_grade->soltar();
}

// The alterations of the exercise year; the entity and the month narrow them
// when chosen, always as bound values.
void TFrmDotacao::carregar()
{
    const std::optional<int> entidade = entidadeEscolhida(m_entidade);
    const std::optional<int> mes = mesEscolhido(m_mes);
    // The year is the MEXER value of the first CADCLI row, cast to integer, so alterations whose
    // DTLAN falls in any other year never appear.
    QString sql = QStringLiteral(
        "SELECT A.NLANC, A.FICHA, D.PROGRAMA, D.FUNCAO, D.SUBFUNCAO, D.PROJATIV, D.CATEC, A.DECRETO, A.IE, "
        "A.VALOR, A.DTLAN, A.TIPO_QV FROM DESALD A LEFT JOIN DESDIS D ON D.FICHA = A.FICHA "
        "WHERE EXTRACT(YEAR FROM A.DTLAN) = (SELECT FIRST 1 CAST(MEXER AS INTEGER) FROM CADCLI)");
    // The entity filter tests the joined DESDIS row. When an entity is chosen, alterations with no
    // matching sheet drop out; with no entity they stay, with empty classification columns.
    if (entidade)
        sql += QStringLiteral(" AND D.EMPRESA = :EMPRESA");
    if (mes)
        sql += QStringLiteral(" AND EXTRACT(MONTH FROM A.DTLAN) = :MES");
    sql += QStringLiteral(" ORDER BY A.NLANC, A.FICHA, A.DECRETO, A.IE");
    m_alteracoes.close();
    m_alteracoes.setCommandText(sql);
    // Saving targets DESALD alone, locating each row by NLANC and FICHA; the joined DESDIS columns
    // are not part of the update table.
    m_alteracoes.setUpdateTable(QStringLiteral("DESALD"), {QStringLiteral("NLANC"), QStringLiteral("FICHA")});
    // The :EMPRESA and :MES parameters exist only when their clauses were appended, so each is set
    // under the same condition that added its clause.
    if (entidade)
        m_alteracoes.paramByName(QStringLiteral("EMPRESA")).setValue(*entidade);
    if (mes)
        m_alteracoes.paramByName(QStringLiteral("MES")).setValue(*mes);
    m_alteracoes.open();
}

void TFrmDotacao::BtnConfirmaClick()
{
    // Called without the message pair that the counters dialog passes to gravarGrade.
    gravarGrade(m_alteracoes);
}

} // namespace configuration::ui
