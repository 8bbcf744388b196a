#pragma once

#include "app/BaseDados.h"
#include "platform/db/Transaction.h"

#include <type_traits>
#include <utility>

namespace statements {

// Runs `le` in one read-only transaction of the data module's connection (or
// in the transaction already open) and returns what it returns. A statement
// only reads: without it, each of its queries would start and commit a
// read-write transaction of its own, which the engine writes to disk.
template <typename F>
decltype(auto) emLeitura(app::TDM& dm, F&& le)
{
    platform::db::Transaction leitura(dm.Conexao.connection(), platform::db::TransactionMode::ReadOnly);
    if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
        std::forward<F>(le)();
        leitura.commit();
    } else {
        auto resultado = std::forward<F>(le)();
        leitura.commit();
        return resultado;
    }
}

} // namespace statements
