#pragma once

#include <QString>
#include <QStringList>

namespace platform::db {
class Connection;
}

// The accounting product's protection triggers, which refuse changes to rows
// dated up to the client's closing date, and their switch around a save that
// must change such rows. A trigger switched off is marked in the table
// QV_GATILHO_DESLIGADO in the same commit, and unmarked in the commit that
// switches it on again: a program killed in between leaves the mark, and the
// next start or the next save switches the trigger on.
namespace app {

inline constexpr const char* kGatilhosProtecao[2] = {"TB_RECEIT_BLOQUEIO_ENTIDADE", "TU_TRANSFENTIDADE"};

// Switches off the protection triggers that are active, each marked in the
// same commit, and switches them on again when it goes. A trigger that cannot
// be switched off (or marked) is left on. No transaction may be open on the
// connection when it is made, switched on or destroyed.
class GatilhosDesligados
{
public:
    explicit GatilhosDesligados(platform::db::Connection& c);
    ~GatilhosDesligados();
    GatilhosDesligados(const GatilhosDesligados&) = delete;
    GatilhosDesligados& operator=(const GatilhosDesligados&) = delete;

    const QStringList& desligados() const { return m_desligados; }
    // Switches them on, each unmarked in the same commit; what failed, empty
    // when nothing did (a trigger that failed keeps its mark).
    QString religar();

private:
    platform::db::Connection& m_c;
    QStringList m_desligados;
};

// Switches on every protection trigger that is marked as switched off (a save
// that did not finish) and removes its mark, one commit each; what failed,
// empty when nothing did or nothing was marked. A mark naming no protection
// trigger is removed and nothing else done. A database without the marks'
// table has nothing marked.
QString religarGatilhosMarcados(platform::db::Connection& c);

} // namespace app
