/*
 * Serves a flat list of variants to a view, swapping the whole list inside a model reset, so no
 * row is ever inserted or moved singly.
 */
#include "RowListModel.h"

RowListModel::RowListModel(QObject *parent) : QAbstractListModel(parent) {}

void RowListModel::setRows(const QVariantList &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
    emit countChanged();
}

int RowListModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent counts zero.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RowListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || role != RowDataRole)
        return {};
    return m_rows.at(index.row());
}

QHash<int, QByteArray> RowListModel::roleNames() const
{
    return {{RowDataRole, QByteArrayLiteral("rowData")}};
}
