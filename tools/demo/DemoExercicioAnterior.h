#pragma once

#include <QString>

class QTextStream;

namespace platform::db {
class Connection;
}

namespace demo {

// What the windows that compare with the previous exercise need in this
// exercise's database: the remainders' type and year of origin,
// a devolution of June's duodécimo to the chamber still to be linked, and
// the prefecture's accounts with the court's agency, account number and
// check digit that last December's run filled (the other entities' accounts
// still wait for this year's first run). Called by fillDatabase inside its transaction.
void fillExercicioAnterior(platform::db::Connection& connection);

// Every account's and every source detail's registered opening balance of the
// exercise: what the cash book opens the year with for it, its movements up to
// and including 1 January. Called by fillDatabase inside its transaction, last,
// once every cash-book movement is in.
void fillSaldosIniciais(platform::db::Connection& connection, int exercicio);

// Last year's database beside this year's (ARQ2015/KLAV2015.FDB): a copy of
// the finished database of the exercise made into the previous one: exercise
// 2015, every account's final balance equal to this year's opening balance
// (one with a difference), every class set, the commitments of 2015 with the
// value they were made with and the older remainders' original value, the persons
// with the mandate that ended in 2015 and one person more, every bank account
// with the court's fields that December's run filled; beside it the
// prefecture's CTB file of December 2015 ("CTB1215.txt"), as that run wrote it. Replaces an older
// copy only once the new one is complete.
void prepareExercicioAnterior(const QString& atual, const QString& anterior, const QString& password,
                              QTextStream& out);

} // namespace demo
