#pragma once

#include <QLabel>

class LeitorSerial;

// The reader's connection LED: green with the hint "Leitor Ativado" while the port is open, grey
// with "Leitor Desativado" otherwise (also after the device vanished).
class IndicadorLeitor : public QLabel {
    Q_OBJECT
public:
    explicit IndicadorLeitor(QWidget* parent = nullptr);
    void vincula(LeitorSerial* leitor);
    void mostra(bool aberta);
};
