#pragma once

#include "module/mapeamento_tipos.h"

#include <QMetaType>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

class Consulta;
class ProgressoImpressao;

// One query parameter offered to a label layout.
struct TParametrosEtiqueta {
    QString nome;
    QVariant valor;
    QMetaType tipoDados;
};
using PParametrosEtiqueta = TParametrosEtiqueta*;

// The parameters a printing routine offers to a layout's data query; owns its records.
class TParametrosEtiquetaList {
public:
    TParametrosEtiquetaList() = default;
    // The list of named, valued parameters (each typed by its value).
    explicit TParametrosEtiquetaList(const QVector<QPair<QString, QVariant>>& parametros);

    int Add(const TParametrosEtiqueta& valor);
    PParametrosEtiqueta Get(int indice) const;
    // The first parameter of that name, ignoring letter case, or null.
    PParametrosEtiqueta GetParam(const QString& nome) const;
    int Count() const { return static_cast<int>(itens_.size()); }

    // Prints one label per row of the layout's data query (or of sql, when given) with the
    // template of the station's printer resolution. True when labels were sent, false when the
    // query gave no row (nothing printed); errors raise.
    bool Imprimir(const QString& porta, const QString& sql, ProgressoImpressao* progresso,
                  int layout);

    // Binds every parameter sql declares; one that is not offered fails naming it.
    void vincula(Consulta& consulta, const QString& sql, int layout) const;

private:
    std::vector<std::unique_ptr<TParametrosEtiqueta>> itens_;
};

// Named, valued parameters as a printing routine hands them over (the value's type is the
// parameter's type; a null value keeps its type).
using ParametrosEtiqueta = QVector<QPair<QString, QVariant>>;

bool ImprimirEtiquetaZPL(const ParametrosEtiqueta& parametros, const QString& porta,
                         const QString& sql, int layout, ProgressoImpressao* progresso = nullptr);

// Writes one filled template (UTF-8, then CR LF) to a printer port; blank text sends nothing.
void EnviaParaImpressora(const QString& texto, const QString& porta);

// The operator's message for a failure of a printer port.
[[noreturn]] void lancaErroImpressora(const std::exception& erro, const QString& porta);

// Records the layout's last use in the database.
void MarcaUtilizacaoLayout(int layout);
// The same while a printing failure is already on its way to the operator: a failure here is
// only logged.
void marcaUtilizacaoLayoutSemFalhar(int layout);
// The operator's message for a layout whose query gave no label for alvo ("o crachá 0001",
// "a sequência 5").
QString mensagemLayoutSemEtiqueta(int layout, const QString& alvo);

// The station's printer resolution: "1" 203 dpi (also without a station row), "2" 300, "3" 600.
QString ResolucaoImpressora();

// A column's value as a label prints it: dates "dd/mm/yyyy" (with the time when it is not
// midnight), decimals with a comma, Null as empty text.
QString textoCampoEtiqueta(const QVariant& valor, TipoCampo tipo);
