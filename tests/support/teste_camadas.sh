#!/usr/bin/env bash
# The layer check passes on the source tree and finds every kind of forbidden include in a
# small tree made to break the rules.
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
verifica="$aqui/../../tools/verifica-camadas"

"$verifica" "$aqui/../.." || { echo "o código-fonte inclui contra as camadas" >&2; exit 1; }

t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
mkdir -p "$t"/{module,framework,devices,ecotrace,checkpoints,reports}
echo '#include "framework/janela.h"'  > "$t/module/sobe.cpp"
echo '#include <QWidget>'             > "$t/module/widget.cpp"
echo '#include <QtWidgets/QDialog>'   > "$t/module/widget_modulo.h"
echo '#include "module/ok.h"'         > "$t/module/ok.cpp"
echo '#include "checkpoints/tela.h"'  > "$t/framework/sobe.cpp"
echo '#include "devices/leitor.h"'    > "$t/ecotrace/lado.cpp"
echo '#include "framework/base.h"'    > "$t/devices/sobe.cpp"
echo '#include "devices/leitor.h"'    > "$t/framework/ok.cpp"
echo '#include "reports/relatorio.h"' > "$t/checkpoints/outra_tela.cpp"
echo '#include "devices/leitor.h"'    > "$t/checkpoints/ok.cpp"

if saida=$("$verifica" "$t"); then
  echo "a verificação não falhou" >&2; exit 1
fi
for esperado in module/sobe.cpp module/widget.cpp module/widget_modulo.h framework/sobe.cpp \
                ecotrace/lado.cpp devices/sobe.cpp checkpoints/outra_tela.cpp; do
  grep -q "^$esperado:1:" <<<"$saida" || { echo "não apontou $esperado" >&2; echo "$saida" >&2; exit 1; }
done
for permitido in module/ok.cpp framework/ok.cpp checkpoints/ok.cpp; do
  if grep -q "^$permitido:" <<<"$saida"; then echo "apontou $permitido" >&2; exit 1; fi
done
