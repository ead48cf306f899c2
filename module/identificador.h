#pragma once

#include <QString>

// Names that end up in SQL text (tables, columns, sequences) must be plain, optionally
// schema-qualified identifiers. Anything else is refused before it reaches the database.
bool identificadorValido(const QString& nome);
bool listaColunasValida(const QString& colunas);
void exigeIdentificador(const QString& nome, const QString& papel);
