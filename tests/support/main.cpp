#include <QApplication>
#include <gtest/gtest.h>

namespace {
void defineSeAusente(const char* nome, const QByteArray& valor) {
    if (qEnvironmentVariableIsEmpty(nome))
        qputenv(nome, valor);
}
}  // namespace

int main(int argc, char** argv) {
    // The throwaway cluster of this build tree (see tests/CMakeLists.txt); no display needed.
    defineSeAusente("VELTA_DATA_DIR", VELTA_TEST_DIR "/cluster");
    defineSeAusente("VELTA_CONFIG_DIR", VELTA_TEST_DIR "/config");
    defineSeAusente("VELTA_DB_PORT", "5499");
    defineSeAusente("QT_QPA_PLATFORM", "offscreen");
    // A test that checks what the module does in a host without an application object runs
    // itself again in a process with this variable.
    if (qEnvironmentVariableIsSet("VELTA_TESTE_SEM_APLICACAO")) {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
