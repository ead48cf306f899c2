#pragma once

#include "framework/logica_pesquisa.h"

#include <QPointer>
#include <QToolButton>
#include <functional>

class QLabel;
class QLineEdit;
class TF_PesquisaGlobal_kx;

// The lookup button beside a code edit: F3 in the edit or a click opens the lookup over SQL and
// puts the chosen code in Return and its description in Description; a code typed in Return is
// checked when the focus leaves it. The query's parameters (Params, filled by OnParam) are bound.
class TkxPesquisa : public QToolButton {
    Q_OBJECT
public:
    explicit TkxPesquisa(QWidget* parent = nullptr);

    // MorvantaOptions
    QString SQL;
    int Result = 1;
    int ResultDesc = 2;
    int Default = 1;
    OperadorPesquisa Operator = OperadorPesquisa::Contendo;
    int PacketRecords = -1;
    int Width = 468;
    QString MsgNotFound = QStringLiteral("...Não Encontrado");
    QLabel* Description = nullptr;
    QVector<QPair<QString, QVariant>> Params;
    std::function<void(TkxPesquisa&)> OnParam;
    // The return edit's own exit handling: runs after a typed code was checked, never for an
    // empty edit.
    std::function<void()> aoSairDoRetorno;

    void setReturn(QLineEdit* edit);
    QLineEdit* Return() const { return retorno_; }
    const QVariant& ultimoValor() const { return ultimo_; }

    void abrePesquisa();
    // Checks the code in Return; true when found (or empty).
    bool validaCodigo();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    QPointer<QLineEdit> retorno_;
    TF_PesquisaGlobal_kx* dialogo_ = nullptr;
    QVariant ultimo_;
};
