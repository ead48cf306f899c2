#pragma once

#include <QString>
#include <QStringList>

// The named parameters (":NAME") a statement declares, in order of first appearance and without
// repeats, read the way the database layer binds them: text between quotes (' " `) is skipped, as
// is a colon that follows another colon (a cast such as "::text").
QStringList parametrosDeclarados(const QString& sql);
