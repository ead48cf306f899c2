#pragma once

#include "framework/estado_estacao.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The blank-label dialog TF_ClassificacaoFinalLayout: the layout offered, and the ports listed
// (the list shows only when there are some).
struct PedidoLayoutBranco {
    int layout = 0;
    QString descricao;
    QStringList portas;
};
struct RespostaLayoutBranco {
    int layout = 0;
    int copias = 2;
    QString porta;
};

// What the final classification asks the operator besides the module's dialogs (module/dialogs.h).
class DialogosClassificacao {
public:
    virtual ~DialogosClassificacao() = default;
    // TF_ClassificacaoFinalMotivo: the reasons ticked (codes) when "&Ok" is pressed; nothing when
    // cancelled. The list's rows are code, description and destination.
    virtual std::optional<QStringList> escolheMotivos(const QVector<OpcaoLista>& motivos) = 0;
    // An input box (Ctrl+Shift+D, the slaughter date).
    virtual std::optional<QString> pedeTexto(const QString& titulo, const QString& rotulo) = 0;
    // TF_ClassificacaoFinalPortasImpressoras: nothing when "&Sair"; an empty port for "Ambas as
    // Portas", else the port chosen.
    virtual std::optional<QString> escolhePorta(const QStringList& portas) {
        Q_UNUSED(portas);
        return QString();
    }
    // TF_ClassificacaoFinalLayout: nothing when cancelled.
    virtual std::optional<RespostaLayoutBranco> escolheLayoutBranco(const PedidoLayoutBranco& pedido) {
        Q_UNUSED(pedido);
        return std::nullopt;
    }
};

// The messages of the slaughter-line screens: the large message dialog, closing itself after
// 2800 ms unless told to wait.
void ExibeMensagem(const QString& texto, bool fechaSozinha = false);
// The message dialog with "&Cancelar": true when confirmed.
bool ConfirmaMensagem(const QString& texto, const QString& secundario = {});
// Manual badge entry: when the plant asks for a login, false if it is cancelled or the user may
// not type badges (after saying so).
bool AutorizaDigitacaoManual(bool pedeSenha);
