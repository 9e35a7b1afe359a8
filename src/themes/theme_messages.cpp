#include "themes/theme_messages.h"

#include <string>

namespace tavu {

namespace {

std::string_view patternOf(ThemeError error)
{
    switch (error) {
    case ThemeError::MissingKey: return "Chave nao encontrada na legenda!\n%s\nEntidade ignorada !";
    case ThemeError::MissingLegend: return "O arquivo de legenda \n %s \n nao foi encontrado!";
    case ThemeError::MissingData: return "O arquivo de dados \n %s \n nao foi encontrado!";
    case ThemeError::MissingTheme: return "O arquivo de tema \n %s \n nao foi encontrado!";
    case ThemeError::TooManyPoints:
        return "Entidade com mais de 20000 pontos!\n%s\nEntidade ignorada !";
    case ThemeError::TooManyRings:
        return "Poligono com mais de 999 aneis!\n%s\nEntidade ignorada !";
    case ThemeError::CutData:
        return "Arquivo de dados incompleto!\n%s\nO final do arquivo foi ignorado !";
    }
    return "%s";
}

std::string themeErrorText(ThemeError error, std::string_view subject)
{
    const std::string_view pattern = patternOf(error);
    const std::size_t at = pattern.find("%s");
    std::string text(pattern.substr(0, at));
    text += subject;
    text += pattern.substr(at + 2);
    return text;
}

}  // namespace

void reportThemeError(const RenderContext& context, std::string_view caption, ThemeError error,
                      std::string_view subject)
{
    context.ui.message(context.owner, themeErrorText(error, subject), caption, Icon::Stop,
                       Buttons::Ok);
}

}  // namespace tavu
