#include "shell/shell_menu.h"

namespace tavu {

namespace {

constexpr MenuEntry entries[] = {
    {0, "&Base Textual", std::nullopt},
    {1, "Escolhe Base", Command::ChooseBase},
    {1, "Base Corrente", Command::CurrentBase},
    {1, "Pesquisa", std::nullopt},
    {2, "Paragrafo", Command::ParagraphSearch},
    {2, "Formatado", Command::FieldSearch},
    {2, "Espacial", std::nullopt},
    {3, "Cod.Mapa", Command::BaseSheetSearch},
    {3, "Coorden.", Command::BaseCoordinateSearch},
    {3, "Mapa", Command::BaseMapSearch},
    {1, "Exibe", Command::ShowSearchFromBase},
    {1, "Pesquisas...", Command::SearchList},
    {0, "Tabela", std::nullopt},
    {1, "Escolhe ", Command::ChooseTable},
    {1, "Tabela Corrente", Command::CurrentTable},
    {1, "Pesquisa", std::nullopt},
    {2, "Na Tabela", Command::TableSearch},
    {2, "Espacial", std::nullopt},
    {3, "Cod.Mapa", Command::TableSheetSearch},
    {3, "Coorden.", Command::TableCoordinateSearch},
    {3, "Mapa", Command::TableMapSearch},
    {1, "Exibe", Command::ShowSearchFromTable},
    {1, "Pesquisas...", Command::SearchList},
    {0, "A.Estudo", std::nullopt},
    {1, "Ativar Existente", Command::OpenStudyArea},
    {1, "Temporaria", std::nullopt},
    {2, "Criar", Command::CreateTemporaryArea},
    {2, "Incorporar Temas", Command::AddThemes},
    {2, "Salvar", Command::SaveTemporaryArea},
    {0, "&Fim", Command::Quit},
    {0, "Ajuda", std::nullopt},
    {1, "Manual", Command::Manual},
    {1, "Unidades...", Command::Drives},
    {1, "Sobre o Tavu", Command::About},
};

}  // namespace

std::span<const MenuEntry> shellMenu()
{
    return entries;
}

}  // namespace tavu
