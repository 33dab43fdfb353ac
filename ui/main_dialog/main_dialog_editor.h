#pragma once
// The texture editor's commands inside the main dialog. Each returns true when its work was done, after which the
// dialog switches modes as the command implies (back to the viewer after a removal, an addition or an export; the
// import then shows the new texture). A refused or failed command returns false and the editor stays open.
namespace velquor {

struct MainDialogSession;

bool RemoveEditedTexture(MainDialogSession& s);  // 219
bool AddEditedTexture(MainDialogSession& s);     // 220
bool ImportIntoEditor(MainDialogSession& s);     // 222
bool ExportEditedTexture(MainDialogSession& s);  // 223
// Recomputes the thumbnail preview into button 40 from the editor's sliders (2100).
void UpdateEditorThumbnail(MainDialogSession& s);
// The name box shows the edited texture's name, or "Untitled".
void RefreshEditorNameBox(MainDialogSession& s);
// Lets go of the imported texture at the end of the dialog (the editor's slot forgets it first).
void ReleaseEditorImport(MainDialogSession& s);

}  // namespace velquor
