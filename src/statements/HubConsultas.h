#pragma once

#include <QString>
#include <optional>

// The look-ups of the statements hub's edits, with the typed text as a bound
// value: the entity's and group's names, and the resource-link names.
namespace statements {

// The name of the entity of that number; nothing when it has no row or the
// text is not a number.
std::optional<QString> nomeEntidade(const QString& empresa);
// The description of the entity group; a text that is not a whole number
// throws platform::ConversionError (the invalid-number message).
std::optional<QString> nomeGrupoEntidade(const QString& grupo);
// The name of the first link group beginning with the typed text.
std::optional<QString> nomeVinGrupo(const QString& grupo);
// The name of the first link whose group and code begin with the typed texts.
std::optional<QString> nomeVinCodigo(const QString& grupo, const QString& codigo);

// The queries of the hub's lookup dialogs (the program's own text).
inline constexpr const char* PesquisaEntidadeSql = "SELECT   EMPRESA,   NOME FROM   TABEMPRESA ORDER BY EMPRESA ";
inline constexpr const char* PesquisaGrupoSql = "SELECT   GRUPO,   DESCRICAO FROM   TABEMPGRUPO ORDER BY GRUPO ";

} // namespace statements
