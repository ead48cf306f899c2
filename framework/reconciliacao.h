#pragma once

#include "module/dialogs.h"

#include <QString>
#include <QStringList>
#include <QVector>

// What the reconcile dialog shows for a refused row, without widgets: columns, actions and the
// lines of its grid for the action and check boxes chosen.
namespace Reconciliacao {

extern const QString kInalterado;   // "<Inalterado>"

// The display text of a value: "<Inalterado>" when unassigned, "(Binary)" for byte strings.
QString textoValor(const QVariant& valor);
QString nomeTipo(TipoAtualizacao tipo);
QString nomeAcao(AcaoReconciliacao acao);

bool temColunaNovo(const ErroReconciliacao& erro);
bool temConflito(const ErroReconciliacao& erro);
QStringList colunas(const ErroReconciliacao& erro);
QVector<AcaoReconciliacao> acoes(const ErroReconciliacao& erro);

// One line per field shown (field name first, then the columns above), or one "<Sem Registros>"
// line. corrigidos holds the texts typed with "Corrigir", by field name.
QVector<QStringList> linhas(const ErroReconciliacao& erro, AcaoReconciliacao acao,
                            bool somenteConflitantes, bool todosAlterados,
                            const QVector<QPair<QString, QString>>& corrigidos);

}  // namespace Reconciliacao
