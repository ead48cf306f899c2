#pragma once

#include <QChar>
#include <QString>
#include <optional>

// A keyboard-wedge reader that types "X", the code and Enter into a window. Characters of such a
// burst are swallowed; the code comes out when Enter (or NUL) ends it.
class LeitorTecladoRajada {
public:
    struct Resultado {
        bool engolida = false;           // the key must not reach the focused control
        std::optional<QString> codigo;   // a complete reading, upper-cased, without its "X"
    };

    Resultado recebe(QChar tecla);
    void limpa() { buffer_.clear(); }
    bool vazio() const { return buffer_.isEmpty(); }

private:
    QString buffer_;
};
