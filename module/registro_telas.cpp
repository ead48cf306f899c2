/*
 * Keeps the list of exported screens, looks a screen up by export name and opens it inside the
 * export guard.
 */
#include "module/registro_telas.h"

#include "module/erro_banco.h"
#include "module/modulo.h"

std::vector<TelaRegistrada>& RegistroTelas::todas() {
    // A function-local static, so registrations made during static initialisation find the vector
    // already built.
    static std::vector<TelaRegistrada> telas;
    return telas;
}

const TelaRegistrada* RegistroTelas::busca(const QString& exportacao) {
    for (const TelaRegistrada& t : todas()) {
        // The pointer returned points into the vector, so a later registra may invalidate it.
        if (t.exportacao == exportacao)
            return &t;
    }
    return nullptr;
}

bool RegistroTelas::registra(TelaRegistrada tela) {
    todas().push_back(std::move(tela));
    return true;
}

void abreTela(const char* exportacao, bool modal) {
    protegeExportacao(exportacao, [&] {
        const TelaRegistrada* tela = RegistroTelas::busca(QString::fromLatin1(exportacao));
        if (!tela)
            throw ErroVelta(QStringLiteral("Tela não registrada: %1").arg(QLatin1String(exportacao)));
        tela->abre(modal);
    });
}
