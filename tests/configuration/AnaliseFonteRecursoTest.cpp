/*
 * Tests the source-of-resource analysis. The fixture fills a test database with revenue and
 * expense sheets and bank accounts, each carrying group, specification and detail codes, then runs
 * analisarFontes and compares the rows it flags. It loads the standard rules for 2016 and a few
 * description rows; each test then adds its own records. Flagged rows can be edited and written
 * back with confirmarFontes, which writes every replaced part or, when the database refuses,
 * nothing. atualizarDescricoesFontes swaps descriptions for the standard texts.
 */
#include "configuration/AnaliseFonteRecurso.h"

#include "configuration/UClasseFonteRecPadrao.h"
#include "db/TestDatabase.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

using configuration::LinhaAnalise;
using testsupport::TestDatabase;

namespace {

class AnaliseFonteRecurso : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Loads the standard rules for the year given; the analysis checks each code against them.
        configuration::TClasseFonteRecPadrao::FontePadraoQV(c(), QStringLiteral("2016"));
        exec("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('1', 'RECURSOS DO TESOURO - EXERCÍCIO CORRENTE')");
        // A group the court does not list, with a description of its own.
        exec("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('3', 'RECURSOS DE OUTRA ORIGEM')");
        // These descriptions are what atualizarDescricoesFontes later compares with the standard
        // texts.
        exec("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('00', 'Recursos Ordinários')");
        exec("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('000', 'Recursos que não se enquadram nos Detal')");
    }

    platform::db::Connection& c() { return m_db.connection(); }
    void exec(const char* sql, const QVariantList& values = {}) { c().execute(QString::fromUtf8(sql), values); }

    void receita(int ficha, const char* codQv, const char* fonte, const char* extra = "N")
    {
        // The "G.E.D" source is split on its dots, so "1.14.010" gives group 1, specification 14
        // and link group 010. Link code 000 and company 1 are fixed. The same parts go to both
        // RECDIS and RECORC.
        const QStringList p = QString::fromLatin1(fonte).split(u'.');
        exec("INSERT INTO RECDIS (FICHA, EMPRESA, COD_QV, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, EXTRA) "
             "VALUES (?, 1, ?, ?, ?, ?, '000', ?)",
             {ficha, QString::fromLatin1(codQv), p[0], p[1], p[2], QString::fromLatin1(extra)});
        exec("INSERT INTO RECORC (FICHA, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?, '000')",
             {ficha, p[0], p[1], p[2]});
    }

    QStringList rows(const char* sql)
    {
        // Each cell is trimmed and SQL NULL is written as null, so trailing blanks do not affect
        // comparisons and a missing value stays visible.
        auto q = c().query(QString::fromUtf8(sql));
        q.execute();
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells.append(q.isNull(i) ? QStringLiteral("null") : q.value(i).toString().trimmed());
            out.append(cells.join(u'|'));
        }
        return out;
    }

    // A row as "type category entity sheet | G.E.D | error | criteria".
    static QString describe(const LinhaAnalise& l)
    {
        // The arg calls fill placeholders in order: type and category, company, then sheet, the
        // three source parts, error and group criterion, then specification and detail criteria.
        // An empty category leaves two spaces, as in the expense rows.
        return QStringLiteral("%1 %2 %3 %4|%5.%6.%7|%8|%9;%10;%11")
            .arg(l.tipo, l.categoria)
            .arg(l.empresa)
            .arg(l.ficha, l.fonteGrupo, l.fonteEspecificacao, l.fonteDetalhamento, l.erro, l.criterioGRU)
            .arg(l.criterioESP, l.criterioDET);
    }

    QStringList analysed()
    {
        // The analysis's row order is kept, and the tests compare it as an exact list.
        QStringList out;
        for (const LinhaAnalise& l : configuration::analisarFontes(c()))
            out.append(describe(l));
        return out;
    }

    TestDatabase m_db;
};

} // namespace

TEST_F(AnaliseFonteRecurso, RevenueSheetsAreListedExactlyWhenTheRunsRuleRejectsThem)
{
    receita(101, "1112020000", "1.00.000");      // passes: any detail of 1.00
    receita(102, "1112020000", "1.14.000");      // especificação not admitted
    receita(103, "1112020000", "2.00.000");      // group not admitted, especificação fine
    receita(104, "1721330100", "1.14.010");      // detail not admitted (008, 009)
    receita(105, "2300400000", "1.94.501");      // passes: 5XX
    receita(106, "2300400000", "1.94.601");      // 5XX admits no detail beginning with 6
    receita(107, "1999999900", "1.00.000");      // a rubric the table lacks
    receita(108, "9132810000", "1.03.000");      // deduction of nine digits, passes
    receita(109, "9132810000", "1.03.001");      // deduction, detail not admitted
    receita(110, "1999999900", "9.99.999", "S"); // extra-budget: never analysed
    receita(111, "1721339900", "1.00.000");      // a nature without a named source admits any
    // Only rejected sheets come back, with each failing part shown as X and the criteria the rule
    // applied. Passing and extra-budget sheets are absent. The nature code is cut to 8 digits
    // (1112020000 as 11120200), while the deduction keeps 9 (913281000), and rows are ordered by
    // that code rather than by sheet.
    EXPECT_EQ(analysed(),
              (QStringList{
                  QString::fromUtf8("RECEITA 11120200 1 102|1.XX.000|Especificação Inválido|'1';'00','01','02';'XXX'"),
                  QString::fromUtf8("RECEITA 11120200 1 103|X.00.000|Grupo Inválido|'1';'00','01','02';'XXX'"),
                  QString::fromUtf8("RECEITA 17213301 1 104|1.14.XXX|Detalhamento Inválido|'1';'00','14';'008','009'"),
                  QString::fromUtf8("RECEITA 19999999 1 107|X.XX.XXX|Rúbrica inválida para consistência. Verifique em "
                                    "Configurações > Config.Receita|;;"),
                  QString::fromUtf8("RECEITA 23004000 1 106|1.94.XXX|Detalhamento Inválido|'1';'94';'5XX'"),
                  QString::fromUtf8("RECEITA 913281000 1 109|1.03.XXX|Detalhamento Inválido|'1';'03';'000'"),
              }));
}

TEST_F(AnaliseFonteRecurso, ExpenseSheetsAndAccountsAreCheckedPartByPartWithTheirDescriptions)
{
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO) "
         "VALUES (201, 1, '1', '00', '000', '000')");
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO) "
         "VALUES (202, 2, '3', '00', '000', '000')");
    // Extra-budget sheets are not analysed.
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO, FICHA_EXTRA) "
         "VALUES (203, 2, '9', '99', '999', 5)");
    exec("INSERT INTO DESCON (CONTA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO) "
         "VALUES ('11101', 1, '1', '00', '999', '001')");
    // Sheet 201 uses group 1 and passes. Sheet 202 uses group 3, which the rules do not admit, and
    // account 11101 fails on detail 999. The account comes before the sheet, and neither carries
    // criteria text.
    const std::vector<LinhaAnalise> lista = configuration::analisarFontes(c());
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(describe(lista[0]), QString::fromUtf8("BANCO  1 11101|1.00.XXX|Detalhamento Inválido|;;"));
    // The group error names the group's own description, and only the group flag is set.
    EXPECT_EQ(describe(lista[1]), QString::fromUtf8("DESPESA  2 202|X.00.000|Grupo Descrição do Grupo Inválido|;;"));
    EXPECT_TRUE(lista[1].erroGrupo);
    EXPECT_FALSE(lista[1].erroEspecif);
    // The sub-detail comes from the account's VINCODIGO.
    EXPECT_EQ(lista[0].fonteSubDetalhamento, QStringLiteral("001"));
}

TEST_F(AnaliseFonteRecurso, CriteriaBindTheirCodesAndWildcardsLiftOrNarrow)
{
    struct Case
    {
        const char* criterion;
        bool restricts;
        const char* condition;
        QStringList values;
    };
    // A criterion is a list of quoted codes; an empty list or 'XXX' admits any value and adds no
    // condition. Plain codes become named parameters in one IN list. A code ending in X becomes
    // STARTING WITH its leading digits, so '5XX' binds 5. Mixed lists join the two with OR, and
    // parameters are numbered across the whole criterion. Doubled quotes stay doubled in the bound
    // value, which reaches the database as a parameter rather than as SQL text.
    const Case cases[] = {
        {"", false, "", {}},
        {"'XXX'", false, "", {}},
        {"'00','14'", true, "(F IN (:CRITERIO0, :CRITERIO1))", {"00", "14"}},
        {"'5XX'", true, "(F STARTING WITH :CRITERIO0)", {"5"}},
        {"'008','5XX'", true, "(F IN (:CRITERIO0) OR F STARTING WITH :CRITERIO1)", {"008", "5"}},
        {"'O''BRIEN'", true, "(F IN (:CRITERIO0))", {"O''BRIEN"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.criterion);
        const QString criterion = QString::fromLatin1(k.criterion);
        EXPECT_EQ(configuration::criterioRestringe(criterion), k.restricts);
        configuration::ParametrosCriterio params;
        EXPECT_EQ(configuration::condicaoCriterio(QStringLiteral("F"), criterion, params),
                  QString::fromLatin1(k.condition));
        QStringList values;
        for (const auto& [name, value] : params)
            values.append(value.toString());
        EXPECT_EQ(values, k.values);
    }
}

TEST_F(AnaliseFonteRecurso, ConfirmWritesOnlyReplacedPartsAndAMissingLinkGroupGetsLink000)
{
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO) "
         "VALUES (202, 2, '3', '00', '999', '000')");
    exec("INSERT INTO DESORC (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO) "
         "VALUES (202, 2, '3', '00', '999', '000')");
    receita(104, "1721330100", "1.14.010");
    std::vector<LinhaAnalise> lista = configuration::analisarFontes(c());
    ASSERT_EQ(lista.size(), 2u);
    // The expense row comes first. Both its group 3 and its detail 999 are flagged, but only the
    // group is replaced.
    LinhaAnalise& despesa = lista[0];
    ASSERT_TRUE(despesa.erroGrupo && despesa.erroDetalhe);
    despesa.fonteGrupo = QStringLiteral("1"); // the detail stays marked
    LinhaAnalise& receitaRow = lista[1];
    receitaRow.fonteDetalhamento = QStringLiteral("008");
    receitaRow.fonteSubDetalhamento = QStringLiteral("000");
    EXPECT_TRUE(configuration::temSubstituicao(despesa));

    // The expense is written to DESDIS and DESORC with only the group changed, so detail 999
    // stays. The revenue is written to RECDIS and RECORC with detail 008 and link code 000.
    // VINCODIGO had no row for 008, so it gains one with code 000 and a lower-case description.
    const configuration::Confirmacao done = configuration::confirmarFontes(c(), lista);
    EXPECT_TRUE(done.ok) << done.mensagem.toStdString();
    EXPECT_EQ(done.linhasGravadas, 2);
    EXPECT_EQ(rows("SELECT FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO FROM DESDIS WHERE FICHA = 202"),
              QStringList{QStringLiteral("1|00|999|000")});
    EXPECT_EQ(rows("SELECT FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO FROM DESORC WHERE FICHA = 202"),
              QStringList{QStringLiteral("1|00|999|000")});
    EXPECT_EQ(rows("SELECT VINGRUPO, VINCODIGO FROM RECDIS WHERE FICHA = 104"), QStringList{QStringLiteral("008|000")});
    EXPECT_EQ(rows("SELECT VINGRUPO, VINCODIGO FROM RECORC WHERE FICHA = 104"), QStringList{QStringLiteral("008|000")});
    EXPECT_EQ(rows("SELECT VINGRUPO, VINCODIGO, VINCODIGONOME FROM VINCODIGO"),
              QStringList{QString::fromUtf8("008|000|recursos que não se enquadram nos detalh")});
}

TEST_F(AnaliseFonteRecurso, ARefusedUpdateWritesNothingAndSaysWhere)
{
    receita(102, "1112020000", "1.14.000");
    receita(103, "1112020000", "2.00.000");
    // The constraint makes the second row's change to group 5 fail after the first row's change to
    // specification 00 was attempted.
    exec("ALTER TABLE RECDIS ADD CONSTRAINT SEM_GRUPO_5 CHECK (FONGRUPO <> '5')");
    std::vector<LinhaAnalise> lista = configuration::analisarFontes(c());
    ASSERT_EQ(lista.size(), 2u);
    lista[0].fonteEspecificacao = QStringLiteral("00");
    lista[1].fonteGrupo = QStringLiteral("5");
    const configuration::Confirmacao done = configuration::confirmarFontes(c(), lista);
    EXPECT_FALSE(done.ok);
    EXPECT_TRUE(
        done.mensagem.startsWith(QString::fromUtf8("Erro na atualização da Fonte de Recurso na Receita.\rErro: ")))
        << done.mensagem.toStdString();
    // Both sheets keep their old codes in both tables, so the first row's write is undone along
    // with the failing one, and no transaction stays open.
    EXPECT_EQ(rows("SELECT FICHA, FONGRUPO, FONCODIGO FROM RECDIS ORDER BY FICHA"),
              (QStringList{QStringLiteral("102|1|14"), QStringLiteral("103|2|00")}));
    EXPECT_EQ(rows("SELECT FICHA, FONGRUPO, FONCODIGO FROM RECORC ORDER BY FICHA"),
              (QStringList{QStringLiteral("102|1|14"), QStringLiteral("103|2|00")}));
    EXPECT_FALSE(c().inTransaction());
}

TEST_F(AnaliseFonteRecurso, DescriptionsTakeTheStandardTextsTheDetailCutTo40)
{
    exec("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('77', 'SEM PADRÃO')");
    exec("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('008', 'PAB')");
    // Group 1 and link groups 000 and 008 take the standard mixed-case texts, the link groups' cut
    // to 40 characters. Group 3 and specification 77 have no standard text and keep theirs;
    // specification 00 already matches.
    configuration::atualizarDescricoesFontes(c());
    EXPECT_EQ(rows("SELECT FONGRUPO, FONGRUPODESC FROM FONGRUPO ORDER BY 1"),
              (QStringList{QString::fromUtf8("1|Recursos do Tesouro - Exercício Corrente"),
                           QStringLiteral("3|RECURSOS DE OUTRA ORIGEM")}));
    EXPECT_EQ(rows("SELECT FONCODIGO, FONCODIGODESC FROM FONCODIGO ORDER BY 1"),
              (QStringList{QString::fromUtf8("00|Recursos Ordinários"), QString::fromUtf8("77|SEM PADRÃO")}));
    EXPECT_EQ(rows("SELECT VINGRUPO, VINGRUPONOME FROM VINGRUPO ORDER BY 1"),
              (QStringList{QString::fromUtf8("000|Recursos que não se enquadram nos Detalh"),
                           QString::fromUtf8("008|Componente Piso da Atenção Básica Fixo –")}));
}
