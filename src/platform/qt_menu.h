#pragma once

#include "platform/menu_table.h"

#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <span>
#include <utility>
#include <vector>

namespace tavu {

// Builds a window's menu bar from its table; `run` gets the command of the
// entry chosen. The bar carries the menu's name. The actions come back with
// their commands, in menu order, for windows that put check marks on them.
template <typename Command, typename Run>
std::vector<std::pair<Command, QAction*>> fillMenuBar(QMenuBar* bar, const char* name,
                                                      std::span<const MenuItem<Command>> items,
                                                      QObject* context, Run run)
{
    bar->setObjectName(QString::fromLatin1(name));
    std::vector<std::pair<Command, QAction*>> actions;
    std::vector<QMenu*> open;  // the popup of each level being filled
    for (const MenuItem<Command>& item : items) {
        open.resize(static_cast<std::size_t>(item.level));
        const QString text = QString::fromLatin1(item.text);
        if (!item.command) {
            open.push_back(item.level == 0 ? bar->addMenu(text) : open.back()->addMenu(text));
            continue;
        }
        QAction* action = item.level == 0 ? bar->addAction(text) : open.back()->addAction(text);
        const Command command = *item.command;
        QObject::connect(action, &QAction::triggered, context, [run, command] { run(command); });
        actions.emplace_back(command, action);
    }
    return actions;
}

}  // namespace tavu
