#pragma once

#include <QString>
#include <QStringList>

// Text operations on a query's SQL: placeholders replaced line by line, and optional blocks
// switched between their active form "/*NAME(I)*/ ... /*NAME(F)*/" and their inactive form
// "/*NAME(R) ... NAME(R)*/", in which every parameter colon is written "**".

// Replaces every occurrence, left to right, case-sensitive, without rescanning replaced text.
QString SubstituiTexto(const QString& texto, const QString& procurado, const QString& substituto);

// SubstituiTexto applied to each line separately: a text split across two lines is not found.
QString SubstituiTextoSQL(const QString& sql, const QString& procurado, const QString& substituto);

QString AlternaBlocosSQL(const QString& sql, const QStringList& nomes, bool ativar);
