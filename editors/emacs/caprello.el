;;; caprello.el --- Caprello's HTML and JavaScript snippets at point  -*- lexical-binding: t -*-

;; Version: 1.0.0
;; Package-Requires: ((emacs "27.1"))
;; Keywords: hypermedia, wp

;;; Commentary:

;; Caprello's wizards write small HTML and JavaScript effects into a page.
;;
;;   M-x caprello                asks for a command word (with completion), runs it and
;;                               inserts its snippet where point was
;;   M-x caprello-edit-region    opens the snippet in the region in its wizard and
;;                               replaces the region with the result
;;   Caprello menu               one entry per command, in the menu bar
;;
;; The program runs as an asynchronous process: Emacs stays usable while a wizard is open.
;;
;; caprello-editors installs this package outside `package-user-dir' and links it there:
;; package.el counts it as external (see M-x list-packages), loads it at start-up, and
;; M-x package-autoremove keeps it although it is not in `package-selected-packages', so
;; nothing is written into your init or custom file. "caprello-editors remove emacs" takes
;; it away again (M-x package-delete cannot: it stops with "Not a directory").

;;; Code:

(require 'subr-x)

(defgroup caprello nil
  "Caprello's HTML and JavaScript snippets."
  :group 'hypermedia)

(defconst caprello--installed-program "@CAPRELLO@"
  "The program this package was installed for.")

(defcustom caprello-program
  (if (file-name-absolute-p caprello--installed-program)
      caprello--installed-program
    ;; Loaded from the program folder's editors/emacs/.
    (expand-file-name "../../Caprello"
                      (file-name-directory (or load-file-name buffer-file-name
                                               default-directory))))
  "The Caprello program."
  :type 'file)

(defconst caprello--installed-output "@CAPRELLO_OUTPUT@"
  "The form of the snippets this package was installed to write.")

(defcustom caprello-output
  (if (member caprello--installed-output '("modern" "modern-shared"))
      caprello--installed-output
    "classic")
  "The form of the snippets the commands write.
\"classic\", \"modern\" (for today's pages, as caprello-snippet WORD --modern) or
\"modern-shared\" (the modern form without its script: the page loads
caprello-effects.js).  \"caprello-editors install --modern\" (or --shared-script)
installs this package with it; installing again without the option goes back to
\"classic\".  Editing a snippet keeps its form."
  :type '(choice (const "classic") (const "modern") (const "modern-shared")))

(defun caprello--form-options ()
  "The program's option for `caprello-output'."
  (cond ((equal caprello-output "modern") '("--modern"))
        ((equal caprello-output "modern-shared") '("--shared-script"))))

(defun caprello--commands ()
  "The commands offered, as (WORD . LABEL) pairs, from the program's command list."
  (let ((file (expand-file-name "editors/commands.tsv"
                                (file-name-directory caprello-program)))
        commands)
    (when (file-readable-p file)
      (with-temp-buffer
        (insert-file-contents file)
        (dolist (line (split-string (buffer-string) "\n" t))
          (unless (string-prefix-p "#" line)
            (let ((fields (split-string line "\t")))
              (when (cdr fields)
                (push (cons (car fields) (cadr fields)) commands)))))))
    (nreverse commands)))

(defun caprello--start (args input done)
  "Run `caprello-program' with ARGS, INPUT on standard input (nil: none).
When it has ended, call DONE with its output; report a failure instead."
  (let* ((output (generate-new-buffer " *caprello*"))
         (errors (generate-new-buffer " *caprello-errors*"))
         (process
          (make-process
           :name "caprello"
           :buffer output
           :stderr errors
           :command (cons caprello-program args)
           :coding '(utf-8-unix . utf-8-unix)
           :connection-type 'pipe
           :noquery t
           :sentinel
           (lambda (process _event)
             (unless (process-live-p process)
               (unwind-protect
                   (if (and (eq (process-status process) 'exit)
                            (zerop (process-exit-status process)))
                       (funcall done (with-current-buffer output (buffer-string)))
                     (message "Caprello: %s"
                              (with-current-buffer errors
                                (let ((text (string-trim (buffer-string))))
                                  (if (string-empty-p text)
                                      (format "the program ended with status %s"
                                              (process-exit-status process))
                                    text)))))
                 (kill-buffer output)
                 (let ((stderr-process (get-buffer-process errors)))
                   (when stderr-process (delete-process stderr-process)))
                 (kill-buffer errors)))))))
    ;; A program that has ended already (it read nothing) is reported by the sentinel.
    (condition-case nil
        (progn
          (when input
            (process-send-string process input))
          (process-send-eof process))
      (error nil))
    process))

(defun caprello--insert-at (marker text)
  "Insert TEXT at MARKER, as if typed there. Return t when inserted."
  (let ((buffer (marker-buffer marker)))
    (cond
     ((or (string-empty-p text) (not (buffer-live-p buffer))) nil)
     ((buffer-local-value 'buffer-read-only buffer)
      (message "Caprello: the buffer is read-only; nothing inserted")
      nil)
     (t
      (with-current-buffer buffer
        (let ((point-there (= (point) marker)))
          (save-excursion
            (goto-char marker)
            (insert text))
          (when point-there
            (goto-char (+ marker (length text))))))
      t))))

;;;###autoload
(defun caprello (word)
  "Run the Caprello command WORD and insert its snippet where point is now."
  (interactive
   (list (completing-read "Caprello command: " (mapcar #'car (caprello--commands)) nil t)))
  (let ((marker (point-marker)))
    (caprello--start (append (caprello--form-options) (list word)) nil
                     (lambda (text) (caprello--insert-at marker text)))))

;;;###autoload
(defun caprello-edit-region (start end)
  "Open the snippet between START and END in its wizard; replace it with the result."
  (interactive "r")
  (let ((start (copy-marker start))
        (end (copy-marker end t))
        (input (buffer-substring-no-properties start end)))
    (caprello--start '("EDIT") input
                     (lambda (text)
                       (let ((buffer (marker-buffer start)))
                         (when (and (not (string-empty-p text)) (buffer-live-p buffer)
                                    (not (string= text input)))
                           (with-current-buffer buffer
                             (save-excursion
                               (goto-char start)
                               (delete-region start end)
                               (insert text)))))))))

;;;###autoload
(defun caprello-menu (_binding)
  "The Caprello menu: one entry per command."
  (let ((menu (make-sparse-keymap "Caprello")))
    (define-key menu [caprello-edit-region]
      '(menu-item "Edit Snippet" caprello-edit-region :enable mark-active))
    (define-key menu [caprello-separator] '(menu-item "--"))
    (dolist (command (reverse (caprello--commands)))
      (let ((word (car command)))
        (define-key menu (vector (intern (concat "caprello-" word)))
          (list 'menu-item (cdr command)
                (lambda () (interactive) (caprello word))))))
    menu))

;;;###autoload
(define-key-after global-map [menu-bar caprello]
  '(menu-item "Caprello" (keymap) :filter caprello-menu)
  'tools)

(provide 'caprello)

;;; caprello.el ends here
