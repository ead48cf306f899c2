#pragma once

#include "framework/tcf_estacao7.h"

#include <functional>

class IndicadorLeitor;
class LeitorSerial;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
struct EstadoLoteCracha;

// The windows of the second checkpoint and of the chronology point: the station skeleton with the
// lot panel ("Nº Lote", "Sequência", "Quantidade", "Procedência", "Data Abate"), the row of the
// slaughter sequence and the badge or label field (F4), and the confirmation button (F12).
class TCF_EstacaoLoteCracha : public TCF_Estacao7 {
    Q_OBJECT
public:
    // The logic is not owned and must outlive the window.
    explicit TCF_EstacaoLoteCracha(EntradasEstacao& logica, QWidget* parent = nullptr);

    QLabel* lblNumeroLote = nullptr;
    QLabel* lblSequencia = nullptr;
    QLabel* lblQuantidade = nullptr;
    QLabel* lblProcedencia = nullptr;
    QLineEdit* edtDataAbate = nullptr;
    QLabel* lblSeqAbate = nullptr;
    QLineEdit* edtCracha = nullptr;
    QPushButton* btnConfirma = nullptr;

    static constexpr int kCampoCracha = 115;    // F4
    static constexpr int kCampoConfirma = 123;  // F12

protected:
    // The lot panel and the badge row, added to the column.
    void montaLoteECracha(QVBoxLayout* coluna);
    // The confirmation button, which runs confirma through the station's queue; the station lays
    // out its panel (returned).
    QFrame* criaConfirma(std::function<void()> confirma);
    // Shows the lot panel and the badge row.
    void mostraLoteECracha(const EstadoLoteCracha& e);
    // The reader's lamp follows the logic's serial reader once there is one, else the flag.
    void mostraLeitor(IndicadorLeitor* lampada, LeitorSerial* leitor, bool ativo);

private:
    LeitorSerial* leitorLigado_ = nullptr;
};
