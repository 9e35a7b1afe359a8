#include "studyarea/map_menu.h"

namespace tavu {

namespace {

constexpr MenuItem<MapCommand> entries[] = {
    {0, "Temas", std::nullopt},
    {1, "Escolhe", MapCommand::ChooseThemes},
    {1, "Ordena", MapCommand::OrderThemes},
    {1, "Moldura", std::nullopt},
    {2, "Liga/Desl.", MapCommand::ToggleFrame},
    {2, "Clip", MapCommand::ToggleClip},
    {1, "Palheta de Cores", MapCommand::ChoosePalette},
    {1, "Desenha", MapCommand::Draw},
    {0, "Legenda", MapCommand::Legend},
    {0, "Seleciona", MapCommand::Pick},
    {0, "Misc", std::nullopt},
    {1, "Aumenta", MapCommand::ZoomIn},
    {1, "Diminui", MapCommand::ZoomOut},
    {1, "Desloca", MapCommand::Pan},
    {1, "Janela Ant.", MapCommand::PreviousView},
    {1, "Vista Total", MapCommand::FullView},
    {1, "Coordenada", MapCommand::ToggleReadout},
    {1, "Escala", std::nullopt},
    {2, "Qual ?", MapCommand::ShowScale},
    {2, "Informa", MapCommand::SetScale},
    {1, "Malha", std::nullopt},
    {2, "Liga/Desl.", MapCommand::ToggleGrid},
    {2, "Configura", MapCommand::ConfigureGrid},
    {0, "Imprime", MapCommand::Print},
    {0, "Sai", MapCommand::Quit},
};

}  // namespace

std::span<const MenuItem<MapCommand>> mapMenu()
{
    return entries;
}

}  // namespace tavu
