#pragma once

#include <QChar>
#include <QString>
#include <optional>

// The keyboard-wedge reader of the line checkpoint types "X", the code and Enter into the window.
// Characters of such a burst are swallowed; the code comes out when Enter (or NUL) ends it.
class LeitorTecladoPonto {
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
