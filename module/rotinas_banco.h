#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

class Consulta;

// Shared routines on the main connection. Each runs one statement and copies its result out.

QDateTime DataHoraServidor();
QString RetornaUsuario();
QVariant RetornaEmpresa();

// A column of the configuration row, or Null when there is no row. The column name must be a
// plain identifier.
QVariant BuscaConfiguracao(const QString& campo);

// First column of the first row as text, or Null: SELECT campo FROM tabela WHERE chave = :1
// [AND (condicao)]. Table, column and key must be plain identifiers; the condition is SQL written
// by the calling code, never user input; the key value is bound.
QVariant BuscaValor(const QString& tabela, const QString& campo, const QString& chave,
                    const QVariant& valor, const QString& condicao = {});

// Next value of a sequence; any failure becomes "Sequence NAME não existe!".
double ProximoSequencial(const QString& sequencia);

// The current company's logo, or a null image (never an error; the reason is logged).
QImage RetornaLogotipo();

// The session's multi-value filter rows.
void LimpaClausulaIn(int chave);
void InsereClausulaIn(int chave, const QVariant& valor);

// The query's SQL switched or rewritten in place.
void SubstituiTextoSQL(Consulta& consulta, const QString& procurado, const QString& substituto);
void AlternaBlocosSQL(Consulta& consulta, const QStringList& nomes, bool ativar);

