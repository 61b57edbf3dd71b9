#!/usr/bin/env python3
"""Writes the help project of Corvale and compiles it with chmcmd.

make_help.py <work folder> <output .chm>
Every help context the program raises has a topic here; the context map of
the project ties each number to its page, and "CSHelp.txt" inside the file
holds the short popup texts.
"""
import html
import shutil
import subprocess
import sys
from pathlib import Path

# context, page, title, paragraphs
TOPICS = [
    (10, 'getting_started', 'Getting started', [
        'Corvale keeps two lists in one document: your events (anniversaries, appointments, '
        'holidays) and your user accounts (the password manager).',
        'Add an event with Event > New, or press Insert in the event list. Events that are due '
        'for notice, due today or past due are shown in their own colours.',
        'The day of the month is always shown in the notification area; click it to bring '
        'Corvale back. Alarms open their window, play their sound or open their link when '
        'their time comes, even while Corvale sits in the notification area.',
        'The user account list is enciphered under a master password. Set one with User '
        'Account > Set / Change Master Password.']),
    (12, 'events_page', 'The event list', [
        'The event list shows each event with its date, name, days left and alarm time. The '
        'filter box above it shows all events, the past due, the current day or the due for '
        'notice events, the ungrouped events or the events of one group.',
        'Mark an event as cleared once you have dealt with it: a recurring event then moves '
        'to its next date at the change of day, and a once-only event can be deleted.']),
    (14, 'accounts_page', 'The user account list', [
        'The user account list keeps descriptions, links, logon IDs, passwords, notes and '
        'keyboard strings, enciphered under your master password.',
        'While the list is unlocked, the logon hot key types the selected account\'s keyboard '
        'string into the window in front, and the password hot key types its password.',
        'The list locks itself after a time without input, when Corvale is minimised (if you '
        'chose so) and on command.']),
    (20, 'event_editor', 'Adding and modifying events', [
        'The event editor leads you page by page through the name, group, notice, frequency, '
        'date, time, alarm, disposition and notes of an event, and shows a summary at the end.']),
    (25, 'file_information', 'File information', [
        'Shows the document\'s name, folder, size, dates and the number of events and accounts.']),
    (30, 'export_events', 'Exporting events: range', [
        'Choose which events to export: all, the listed ones or the selected ones.']),
    (31, 'export_event_details', 'Exporting events: details', [
        'Choose the columns written for each event.']),
    (32, 'export_event_file', 'Exporting events: file', [
        'Enter the name and folder of the comma-separated text file to write.']),
    (33, 'export_event_confirmation', 'Exporting events: confirmation', [
        'Check the settings of the export, then press Finish to write the file.']),
    (35, 'find_events', 'Finding events', [
        'Finds events whose name, notes or group contains the text you enter, forward or '
        'backward, starting again at the other end of the list.']),
    (40, 'account_editor', 'Adding and modifying user accounts', [
        'Enter the description, link, logon ID, password, notes and keyboard string of an '
        'account. Test the keyboard string and the link before you save them.']),
    (50, 'export_accounts', 'Exporting user accounts: range', [
        'Choose which accounts to export: all or the selected ones.']),
    (51, 'export_account_details', 'Exporting user accounts: details', [
        'Choose the columns written for each account.']),
    (52, 'export_account_file', 'Exporting user accounts: file', [
        'Exported accounts are written in plain text, passwords included: keep the file safe '
        'and delete it when you no longer need it.']),
    (53, 'export_account_confirmation', 'Exporting user accounts: confirmation', [
        'Check the settings of the export, then press Finish to write the file.']),
    (60, 'calendar', 'Calendar', ['A month calendar; its size is kept between sessions.']),
    (70, 'date_calculator', 'Date calculator', ['Counts the days between two dates.']),
    (80, 'password_generator', 'Password generator', [
        'Draws a password of the chosen length from the chosen character sets.']),
    (90, 'countdown_timer', 'Countdown timer', [
        'Counts down the hours, minutes and seconds you set and plays its sound at zero.']),
    (100, 'preferences_general', 'Preferences: general', [
        'Start-up mode, the short date format, automatic saving, the close button and the '
        'main font size.']),
    (110, 'preferences_event_list', 'Preferences: event list', [
        'The colour and font style of each event status, and the list\'s background.']),
    (120, 'preferences_account_list', 'Preferences: user account list', [
        'The look of the account list and when it locks itself.']),
    (130, 'preferences_sounds', 'Preferences: sounds', [
        'The sounds played when an alarm goes off and when the countdown timer ends.']),
    (140, 'preferences_hot_keys', 'Preferences: hot keys', [
        'The hot keys that bring Corvale to the front, type an account\'s logon or password, '
        'and type your own keyboard strings.']),
    (150, 'keyboard_shortcut', 'Keyboard strings', [
        'A keyboard string is typed into the window in front when you press its hot key. '
        'Braces name keys, such as {TAB} and {ENTER}; {WAIT 500} pauses half a second.']),
    (160, 'master_password', 'The master password', [
        'The master password enciphers your account list. Corvale cannot recover it: if you '
        'forget it, the accounts cannot be read.']),
    (180, 'sample_file', 'The sample file', [
        'The sample file holds a few sample events and one sample user account. The master '
        'password of its account list is "pelmix". Save it under a name of your own to keep '
        'your changes, or start a new file with File > New.']),
]

# Popup texts, by context.
POPUPS = [
    (902, 'Unlocks the user account list with the master password you typed.'),
    (906, 'The alarm window counts down to the event; close it when you have seen it.'),
]


def page(title, paragraphs):
    body = ''.join(f'<p>{html.escape(p)}</p>\n' for p in paragraphs)
    return (f'<html><head><title>{html.escape(title)}</title></head>\n'
            f'<body><h1>{html.escape(title)}</h1>\n{body}</body></html>\n')


def sitemap(entries):
    items = ''.join(
        f'<li><object type="text/sitemap"><param name="Name" value="{html.escape(t)}">'
        f'<param name="Local" value="{p}.html"></object>\n' for t, p in entries)
    return f'<html><body><ul>\n{items}</ul></body></html>\n'


def main(work, out):
    work = Path(work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    files = []
    for _, name, title, paragraphs in TOPICS:
        (work / f'{name}.html').write_text(page(title, paragraphs), encoding='ascii')
        files.append(f'{name}.html')
    (work / 'CSHelp.txt').write_text(
        ''.join(f'.topic {n}\n{text}\n' for n, text in POPUPS), encoding='ascii', newline='\r\n')
    entries = [(title, name) for _, name, title, _ in TOPICS]
    (work / 'Corvale.hhc').write_text(sitemap(entries), encoding='ascii')
    (work / 'Corvale.hhk').write_text(sitemap(sorted(entries)), encoding='ascii')
    project = ['[OPTIONS]', 'Compiled file=Corvale.chm', 'Default topic=getting_started.html',
               'Title=Corvale Help', 'Contents file=Corvale.hhc', 'Index file=Corvale.hhk', '',
               '[FILES]', *files, 'CSHelp.txt', '', '[ALIAS]',
               *[f'IDH_{n}={name}.html' for n, name, _, _ in TOPICS], '', '[MAP]',
               *[f'#define IDH_{n} {n}' for n, _, _, _ in TOPICS], '']
    (work / 'Corvale.hhp').write_text('\n'.join(project), encoding='ascii')
    result = subprocess.run(['chmcmd', '--no-html-scan', 'Corvale.hhp'], cwd=work,
                            capture_output=True, text=True)
    if result.returncode != 0 or not (work / 'Corvale.chm').exists():
        sys.stderr.write(result.stdout + result.stderr)
        sys.exit(1)
    shutil.copyfile(work / 'Corvale.chm', out)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
