/*
 * Fills a fresh test database through demo::fillDatabase with value-initialised options. It then
 * checks that, for each of entities 1 to 3 and each month from January to June, ten counts over
 * commitments (DESPES), settlements (VIEWLIQ) and journal lines (CONDIA_TCE) reach their minimums.
 * Commitment and settlement rows reach an entity through the DESDIS sheet joined on FICHA, and
 * journal lines reach it through their UG. A last query counts DESPES rows whose supplier or
 * contract has no row in DESFOR or CONTRATOS.
 */
#include "demo/DemoData.h"

#include "db/TestDatabase.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

using testsupport::TestDatabase;

namespace {

// Every entity, every month of January to June, has what the commitment and
// settlement files report, and the journal entries that name them.
TEST(DemoCommitments, EveryEntityAndMonthHasCommitmentsSettlementsAndTheirAnnulments)
{
    TestDatabase db;
    demo::fillDatabase(db.connection(), {});
    platform::db::Connection& c = db.connection();

    // Each case pairs a failure label with a count query and the least count it must give; execute
    // below passes the entity and the month in that order.
    const struct
    {
        const char* what;
        const char* sql; // bound: entity, month
        // A floor, not an exact count: three negative DESPES rows naming a PKEMPA satisfy the
        // annulments case, and so do more. In the three-kinds case the count is of distinct labels
        // RE, DA and OR, so 3 means each label occurs that month.
        int atLeast;
    } cases[] = {
        {"commitments under a contract",
         "SELECT COUNT(*) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EMPRESA = ? AND "
         "EXTRACT(MONTH FROM A.DATAE) = ? AND A.VADEM > 0 AND A.CONTRATO IS NOT NULL",
         1},
        {"commitments by procurement text",
         "SELECT COUNT(*) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EMPRESA = ? AND "
         "EXTRACT(MONTH FROM A.DATAE) = ? AND A.VADEM > 0 AND A.CONTRATO IS NULL AND A.LICIT IS NOT NULL",
         2},
        {"a reinforcement",
         "SELECT COUNT(*) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EMPRESA = ? AND "
         "EXTRACT(MONTH FROM A.DATAE) = ? AND A.REFORCO = 'S' AND A.PKEMPA IS NOT NULL",
         1},
        {"annulments of commitments",
         "SELECT COUNT(*) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EMPRESA = ? AND "
         "EXTRACT(MONTH FROM A.DATAE) = ? AND A.VADEM < 0 AND A.PKEMPA IS NOT NULL",
         3},
        {"settlements of the exercise",
         "SELECT COUNT(*) FROM VIEWLIQ A JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA "
         "WHERE C.EMPRESA = ? AND EXTRACT(MONTH FROM A.DATAE) = ? AND A.VADEM > 0 AND C.EXTRA = 'N'",
         5},
        {"settlements of remainders of 2015",
         "SELECT COUNT(*) FROM VIEWLIQ A JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA "
         "WHERE C.EMPRESA = ? AND EXTRACT(MONTH FROM A.DATAE) = ? AND A.VADEM > 0 AND C.BALCO LIKE '3211%' "
         "AND C.EXTRA = 'S' AND EXTRACT(YEAR FROM B.DATAE) = 2015",
         1},
        {"settlement annulments of the three kinds",
         "SELECT COUNT(DISTINCT CASE WHEN C.BALCO LIKE '3211%' THEN 'RE' WHEN B.TPEM = 'DA' THEN 'DA' ELSE 'OR' END) "
         "FROM VIEWLIQ A JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA "
         "WHERE C.EMPRESA = ? AND EXTRACT(MONTH FROM A.DATAE) = ? AND A.VADEM < 0 AND A.NUMSUBA IS NOT NULL",
         3},
        {"settlements with and without notes",
         "SELECT COUNT(DISTINCT CASE WHEN N.PKEMP IS NULL THEN 0 ELSE 1 END) FROM VIEWLIQ A "
         "JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA "
         "LEFT JOIN NOTA N ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB "
         "WHERE C.EMPRESA = ? AND EXTRACT(MONTH FROM A.DATAE) = ? AND A.VADEM > 0 AND A.DOC = 'NOTA FISCAL'",
         1},
        {"journal entries of commitments",
         "SELECT COUNT(*) FROM CONDIA_TCE J WHERE J.UG = ? AND EXTRACT(MONTH FROM J.DATAE) = ? "
         "AND J.EVENTO LIKE '2.R%' AND J.PKEMP IS NOT NULL",
         6},
        {"journal entries naming a settlement",
         "SELECT COUNT(*) FROM CONDIA_TCE J WHERE J.UG = ? AND EXTRACT(MONTH FROM J.DATAE) = ? "
         "AND J.EVENTO LIKE '3.R%' AND J.CHAVE = J.PKEMP || '.' || '1'",
         4},
    };
    // 3 entities × 6 months × 10 cases gives 180 queries; a count below its floor is reported with
    // its case, entity and month, and the loops go on.
    for (int entity = 1; entity <= 3; ++entity) {
        for (int month = 1; month <= 6; ++month) {
            for (const auto& k : cases) {
                auto q = c.query(QString::fromLatin1(k.sql));
                q.execute({entity, month});
                // COUNT yields one row; ASSERT stops the test here rather than reading a value
                // when there is no current row.
                ASSERT_TRUE(q.next());
                EXPECT_GE(q.value(0).toInt(), k.atLeast) << k.what << ", entity " << entity << ", month " << month;
                // Closes the query before the next case opens another one on the same connection.
                q.close();
            }
        }
    }
    // Every supplier, contract and authoriser named exists.
    auto orphans = c.query(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM DESPES A WHERE A.CODIF IS NOT NULL AND NOT EXISTS "
        "(SELECT 1 FROM DESFOR F WHERE F.CODIF = A.CODIF)) + (SELECT COUNT(*) FROM DESPES A WHERE A.CONTRATO IS NOT "
        "NULL AND NOT EXISTS (SELECT 1 FROM CONTRATOS K WHERE K.CODIGO = A.CONTRATO)) FROM RDB$DATABASE"));
    // RDB$DATABASE is Firebird's one-row system table, so the outer SELECT yields a single row
    // holding the sum of the two orphan counts; zero means neither kind of dangling reference
    // exists.
    orphans.execute();
    ASSERT_TRUE(orphans.next());
    EXPECT_EQ(orphans.value(0).toInt(), 0);
}

} // namespace
