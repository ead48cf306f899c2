#pragma once

#include "classification/classificacao_modelo.h"
#include "classification/dialogos_classificacao.h"

#include <QDate>
#include <QSqlDatabase>
#include <optional>

// The chamber address rules of the final classification. Each check gives the operator's message
// when it refuses, nothing when it passes. They run inside the save's transaction: the address
// (and its chamber) is locked while its pieces are counted, so that two stations never both take
// the last place.

struct ContextoEndereco {
    const TParametrosClassificacao* parametros = nullptr;
    QDate dataAbate;
    QSqlDatabase banco;
};

// A blocked address: the reason of its newest block.
std::optional<QString> F_ValidaEnderecamentoBloqueado(const ContextoEndereco& c, const QVariant& idEndereco);
// Missing, pallet, single-piece taken or full, collective full.
std::optional<QString> ValidaCapacidadeEndereco(const ContextoEndereco& c, const QVariant& idEndereco);
// A species without product, or an address that does not mix products holding another one.
std::optional<QString> F_ValidaEndereco(const ContextoEndereco& c, const QVariant& idEspecie,
                                        const QVariant& idEndereco);
// Locks the address and its chamber rows for the rest of the transaction.
void TravaEndereco(const ContextoEndereco& c, const QVariant& idEndereco);

// The destination check after the record is written: false when the operator cancels (the save is
// then rolled back). May insert "FIN" anomalies for the records of the address.
bool VerificaDestinoCamara(const ContextoEndereco& c, const QVariant& idEndereco, qint64 idRegistro,
                           const QString& banda, DialogosClassificacao& dialogos);

// Inserts the anomaly (result "NE", point "FIN") unless the record has it for the side already.
void InsereAnomaliaFinal(const QSqlDatabase& banco, qint64 idRegistro, const QString& motivo,
                         const QString& banda);
