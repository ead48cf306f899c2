#pragma once

#include <QString>

// The text of a statement kept in a Qt resource (":/<folder prefix>/<name>.sql"), without its
// whole-line "--" comments; ErroVelta when the resource does not exist.
QString sqlRecurso(const QString& recurso);
