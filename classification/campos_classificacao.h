#pragma once

#include "devices/codigos_campo.h"

// The final classification's operator fields, by the key that activates each; the logic and the
// window name the same fields.
namespace CamposClassificacao {
constexpr int kCracha = CodigoCampo::F3;
constexpr int kGenero = CodigoCampo::F5;
constexpr int kDestino = CodigoCampo::F6;
constexpr int kTipificacao = CodigoCampo::F7;
constexpr int kQualidade = CodigoCampo::F8;
constexpr int kIdade = CodigoCampo::F10;
constexpr int kEndereco = CodigoCampo::F11;
constexpr int kBandaOcorrencia = CodigoCampo::F12;
constexpr int kOcorrencia = CodigoCampo::comAlt(CodigoCampo::F12);  // Alt+F12
}  // namespace CamposClassificacao
