#include "demo/DemoChecks.h"

#include "configuration/UClasseFonteRecPadrao.h"
#include "platform/db/Connection.h"

#include <QString>

namespace demo {

using platform::db::Connection;

namespace {

struct Codigo
{
    const char* codigo;
    const char* descricao;
};

const Codigo kGrupos[] = {
    {"1", "Recursos do Tesouro - Exercício Corrente"},
    {"2", "Recursos do Tesouro - Exercícios Anteriores"},
};

const Codigo kEspecificacoes[] = {
    {"00", "Recursos Ordinários"},
    {"01", "Receitas de Impostos e de Transferência de Impostos - Educação"},
    {"02", "Receitas de Impostos e de Transferência de Impostos – Saúde"},
    {"14", "Transferência de Recursos do Sistema Único de Saúde - SUS – UNIÃO"},
};

// The court's details that the demo's sheets and accounts carry: its
// ordinary resources under 000, the health fund's basic-care blocks under 008
// and 009. Only the court's details, so that loading the court's table again
// ("Padrão") leaves every sheet and account valid.
const Codigo kDetalhamentos[] = {
    {"000", "Recursos que não se enquadram nos Detalhamentos anteriores"},
    {"008", "Componente Piso da Atenção Básica Fixo – PAB Fixo (Bloco de Atenção Básica)"},
    {"009", "Componente Piso da Atenção Básica Variável - PAB Variável - (Bloco de Atenção Básica)"},
};

} // namespace

void fillChecks(Connection& c)
{
    // The court's table as the program loads it (its natures include those
    // of the demo's rubrics).
    configuration::TClasseFonteRecPadrao::FontePadraoQV(c, QStringLiteral("2016"));
    for (const Codigo& g : kGrupos) {
        const QString descricao = QString::fromUtf8(g.descricao);
        c.execute(QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES (?, ?)"),
                  {QString::fromLatin1(g.codigo), descricao});
    }
    for (const Codigo& e : kEspecificacoes) {
        const QString descricao = QString::fromUtf8(e.descricao);
        c.execute(QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES (?, ?)"),
                  {QString::fromLatin1(e.codigo), descricao});
    }
    for (const Codigo& d : kDetalhamentos) {
        const QString descricao = QString::fromUtf8(d.descricao);
        // The database keeps the first 40 characters of a detail's name.
        c.execute(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES (?, ?)"),
                  {QString::fromLatin1(d.codigo), descricao.left(40)});
    }

    // The budget as voted carries the sources the sheets available for
    // execution carry: the detail of the expense budget, the whole source and
    // the entity of the revenue budget, and one execution sheet for every
    // budgeted expense sheet, as the accounting product opens them.
    c.execute(QStringLiteral("UPDATE DESORC SET VINGRUPO = '000', VINCODIGO = '000' WHERE VINGRUPO IS NULL"));
    c.execute(QStringLiteral("UPDATE RECORC R SET EMPRESA = (SELECT D.EMPRESA FROM RECDIS D WHERE D.FICHA = R.FICHA), "
                             "FONGRUPO = (SELECT D.FONGRUPO FROM RECDIS D WHERE D.FICHA = R.FICHA), "
                             "FONCODIGO = (SELECT D.FONCODIGO FROM RECDIS D WHERE D.FICHA = R.FICHA), "
                             "VINGRUPO = (SELECT D.VINGRUPO FROM RECDIS D WHERE D.FICHA = R.FICHA), "
                             "VINCODIGO = (SELECT D.VINCODIGO FROM RECDIS D WHERE D.FICHA = R.FICHA) "
                             "WHERE EXISTS (SELECT 1 FROM RECDIS D WHERE D.FICHA = R.FICHA)"));
    c.execute(QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, PROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
        "ELEMENTO, FONGRUPO, FONCODIGO, VINGRUPO, EXTRA) "
        "SELECT O.FICHA, O.EMPRESA, O.PROGRAMA, O.FUNCAO, O.SUBFUNCAO, O.PROJATIV, O.CATEGORIA, O.GRUPO, "
        "O.MODALIDADE, O.ELEMENTO, O.FONGRUPO, O.FONCODIGO, O.VINGRUPO, 'N' FROM DESORC O "
        "WHERE NOT EXISTS (SELECT 1 FROM DESDIS D WHERE D.FICHA = O.FICHA)"));
}

} // namespace demo
