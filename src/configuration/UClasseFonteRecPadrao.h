#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace platform::db {
class Connection;
}

namespace configuration {

// A group, especificação or detail of the standard table: code and description.
struct CodigoFontePadrao
{
    QString codigo;
    QString descricao;
};

// The built-in lists of the court's standard resource sources (the data file
// compiled into the program): the groups, especificações and details, and the
// revenue-nature entries of categories 1, 2 and 9 as 19-character entries
// ("1112.02.00 1.00.XXX"; a nature without a source has nine blanks).
struct ListasFontePadrao
{
    std::vector<CodigoFontePadrao> grupos;
    std::vector<CodigoFontePadrao> especificacoes;
    std::vector<CodigoFontePadrao> detalhamentos;
    QStringList categoria1;
    QStringList categoria2;
    QStringList categoria9;
};

// `TClasseFonteRecPadrao` (unit `UClasseFonteRecPadrao`): the court's
// standard resource-source table (FONTEREC_PADRAO), one set of rows per year
// and state "QV", loaded from the built-in lists.
class TClasseFonteRecPadrao
{
public:
    // The lists of the data file; `texto` replaces the file's text (tests).
    static ListasFontePadrao listasEmbutidas();
    static ListasFontePadrao lerListas(const QString& texto);

    // Every revenue-nature entry in the order the load inserts them:
    // category 1, 7 (derived), 2, 8 (derived), 9.
    static QStringList vNaturezaRec(const ListasFontePadrao& listas);
    // Category 7: category 1 with 7 in front, less the natures that have no
    // intra-budget counterpart, plus the five intra-budget natures of its own.
    static QStringList AdicionarCat7(const QStringList& categoria1);
    // Category 8: category 2 with 8 in front.
    static QStringList AdicionarCat8(const QStringList& categoria2);

    // Replaces the rows of (`Ano`, "QV") by the lists, in one transaction on
    // `conexao` (its own unless one is open): the delete and every insert take
    // effect together or not at all, so a failure keeps the rows there were.
    // Values are bound; every column gets a text, never null.
    static void FontePadraoQV(platform::db::Connection& conexao, const QString& Ano,
                              const ListasFontePadrao& listas = listasEmbutidas());
};

} // namespace configuration
