@echo off
rem Starts ANYK, the tax authority's form-filling program, with the one argument
rem the program hands over ("cmd:open.xml <file>"), so that the exported
rem 13T201T file opens in it.
chcp 65001 >nul
setlocal
if "%~1"=="" goto nincsparameter
if not "%~2"=="" goto nincsparameter
rem ANYK splits the path of the file to open at blanks: a path holding one is
rem handed over in its short form (no blanks), or as a copy in the short form
rem of the temporary folder; the path handed over is printed for the program.
set "parancs=%~1"
set "fajl=%parancs:cmd:open.xml =%"
if "%fajl%"=="%parancs%" goto indit
if not exist "%fajl%" goto indit
if "%fajl: =%"=="%fajl%" goto indit
for %%F in ("%fajl%") do set "rovid=%%~sF"
if "%rovid: =%"=="%rovid%" goto atad
for %%T in ("%TEMP%") do set "celmappa=%%~sT\ORVANYK"
if not exist "%celmappa%" mkdir "%celmappa%"
for %%F in ("%fajl%") do set "nev=%%~nxF"
set "nev=%nev: =_%"
copy /y "%fajl%" "%celmappa%\%nev%" >nul || goto indit
set "rovid=%celmappa%\%nev%"
:atad
set "parancs=cmd:open.xml %rovid%"
echo %rovid%
:indit
for %%K in ("%ProgramFiles%\abevjava" "%ProgramFiles(x86)%\abevjava" "%USERPROFILE%\abevjava" "C:\Program Files\abevjava") do (
    if exist "%%~K\abevjava_start.bat" (
        cd /d "%%~K"
        start "ÁNYK" /max "%%~K\abevjava_start.bat" "%parancs%"
        exit /b 0
    )
    if exist "%%~K\abevjava.jar" (
        cd /d "%%~K"
        start "ÁNYK" /max javaw -jar "%%~K\abevjava.jar" "%parancs%"
        exit /b 0
    )
)
echo Az ÁNYK program nem található ezen a gépen.
echo Kérjük, telepítse az ÁNYK (abevjava) programot a NAV honlapjáról, majd indítsa újra a megnyitást.
echo Az elkészült XML fájlt később az ÁNYK program importálási funkciójával is megnyithatja.
pause
exit /b 1
:nincsparameter
echo Az ÁNYK indításához pontosan egy paraméter kell, például: "cmd:open.xml C:\Export\NAV_cg13.01.15.xml".
pause
exit /b 2
