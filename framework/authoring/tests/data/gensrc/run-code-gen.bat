@echo off
set DEST_DIR=C:\Tools\Maker\res
set DB_PATH=C:\Tools\Maker\Settings\app-settings.db
echo delte bmps
del res-work\*.n.png /s

rem del "%DEST_DIR%\*.png" /s
REM CODEGEN

echo codegen(please wait a little long time)
"C:\Tools\Maker\CodeGenerator.exe" /c /src=. /m_db="%DB_PATH%" "res-work\ui-pos.txt"

echo copy bmp / png to bin(win32 - debug)
xcopy res-work\*.bmp "%DEST_DIR%" /D /Y /Q /S
xcopy res-work\*.n.png "%DEST_DIR%" /D /Y /Q /S
